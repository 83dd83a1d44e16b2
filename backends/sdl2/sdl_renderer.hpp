// Shows the engine's frames in a resizable window: the design screen's height fills it, its sides show as far
// as the window reaches.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "font.hpp"
#include "frame_changes.hpp"
#include "frames_in_flight.hpp"
#include "lru_cache.hpp"
#include "platform/platform.hpp"
#include "raster_worker.hpp"
#include "scratch_copy.hpp"
#include "sdl_handles.hpp"

namespace sdl2 {

// How the design screen maps onto the renderer's output, in output pixels.
struct WindowFit {
    SDL_Rect area{0, 0, 0, 0};  // the whole output
    float scale = 1;            // output pixels per design pixel
    float originX = 0;          // where the design screen's left edge falls; negative when its sides are cut
};

WindowFit fitWindow(int outputWidth, int outputHeight, int designHeight, int designWidth);

// The size a picture drawn so many pixels large is rasterised at.
int rasterSize(int pixels);
// The bytes of a picture of that many pixels in the window's layout.
std::size_t pixelBytes(int width, int height);

class SdlRenderer : public platform::Renderer {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    // The font is read from resourceFolder, the folder resources reads.
    SdlRenderer(platform::ResourceLoader& resources, const std::filesystem::path& resourceFolder,
                int windowWidth, int windowHeight, platform::LogSink& log);

    // A frame equal to the one on screen is not drawn again: a still board costs no drawing. Where the output
    // keeps its pixels (the software renderer), only the regions of the items that changed are drawn again.
    void present(platform::Frame& frame) override;
    // Draws every frame whole, the reference the drawing of changed regions is checked against.
    void drawWholeFrames(bool on) { wholeFrames_ = on; }
    // The window's picture was lost (uncovered, restored): draw the next frame whatever it holds.
    void invalidate() { stale_ = true; }
    int screenWidth() const override { return box_.area.w; }
    int screenHeight() const override { return box_.area.h; }

    // A point in window coordinates, as mouse events give them, in design-screen pixels.
    SDL_FPoint windowToDesign(float x, float y) const;
    SDL_Window* window() const { return window_.get(); }
    // The font texts are drawn in, for fitting labels; null without one.
    platform::TextMetrics* textMetrics() { return font_ ? &*font_ : nullptr; }
    void setVSync(bool on);
    // The next frame presented is drawn with every picture it shows, waiting for the picture thread (even
    // for the pictures a fold freed), and read back for saveCapturedFrame; no other frame is read back.
    void captureNextFrame() { capture_ = true; }
    bool saveCapturedFrame(const std::filesystem::path& file);
    // Draws the frame on show once more, with every picture it shows, and saves it.
    bool saveShownFrame(const std::filesystem::path& file);

private:
    using SizedKey = std::tuple<std::string, int, int>;
    // A key looked up by, over the path of the item it is of.
    using KeyView = std::tuple<std::string_view, int, int>;

    // Draws the frame unless it is the one on screen; whether the output changed and is to be presented.
    bool drawFrame(platform::Frame& frame);
    // Asks for every picture of the frame that is not ready, waits for the picture thread to finish and takes
    // what it made.
    void awaitPictures(const platform::Frame& frame);
    void fit(const WindowFit& box);
    // Up to three screens of textures in all, less what a fold freed.
    void budgetPictures();
    KeyView keyOf(const platform::DrawItem& item) const;
    // The leading still pictures of a scene, its backdrop and the plates laid over it, are drawn once into
    // the backdrop's texture, which then shows them all in one opaque copy, and the plates' textures are
    // freed. Only where the output keeps its pixels: a hardware renderer draws them at no cost to the
    // processor. (sdl_renderer_fold.cpp)
    std::size_t foldableLead(const platform::Frame& frame);
    // Before a frame is drawn: undoes a fold the frame no longer shows, or counts the frames its foldable
    // lead has stayed the same.
    void followLead(const platform::Frame& frame, bool moved);
    void fold();
    void unfold(const platform::Frame& frame, bool waitForPictures);
    // After an unfold, the frame on show stays until the new frame's pictures that the fold had freed are
    // back, for a few frames at most, so that no backdrop blinks out.
    bool waitsForUnfolded();
    SDL_FRect toOutput(float cx, float cy, float w, float h) const;
    SDL_Rect clipPixels(const platform::Rect& clip) const;
    // Whether a sprite's clip rectangle cuts into what of it the window shows.
    bool clipCuts(const platform::DrawItem& item) const;
    // Cuts drawing to an item's clip rectangle within the area being redrawn; false when they do not meet.
    bool setClip(const platform::Rect* clip, const SDL_Rect& area);
    // The output pixels an item may touch, with a pixel to spare for rounding.
    SDL_Rect boundsOf(const platform::DrawItem& item);
    // Whether two items draw the same pixels: an item that moved or grew by less than a pixel, as a draining
    // bar does every frame, is not drawn again.
    bool drawnAlike(const platform::DrawItem& a, const platform::DrawItem& b) const;
    void findChanges(const platform::Frame& frame);
    // An area just cleared with the frame's clear colour is not filled with it again.
    void redraw(const platform::Frame& frame, const SDL_Rect& area, bool cleared);
    // Whether an item is an opaque picture over the whole area, so nothing beneath it shows there.
    bool hides(const platform::DrawItem& item, const SDL_Rect& area);
    void draw(const platform::DrawItem& item);
    void drawSprite(const platform::DrawItem& item);
    SDL_FRect spriteTarget(const platform::DrawItem& item, int width, int height) const;
    void drawText(const platform::DrawItem& item);
    void drawFill(const platform::DrawItem& item);
    // A band of the output's width in one colour, for translucent fills; null when it cannot be made.
    SDL_Texture* fillTile(Uint8 r, Uint8 g, Uint8 b);
    void copy(SDL_Texture* texture, const SDL_FRect& target, float rotation, const SDL_FPoint* pivot);
    SDL_Texture* sprite(const std::string& path, int width, int height);
    SDL_Texture* svg(const std::string& path, int width, int height);
    // The picture rasterised at about the size drawn, in the window's pixel layout; null while it is being
    // rasterised on the picture thread.
    SDL_Surface* svgRaster(const std::string& path, int width, int height);
    // Pictures from the picture thread are held apart until the frame is drawn, so a frame's arrivals cannot
    // push each other out of the bounded cache before they are uploaded.
    // A picture that grows or shrinks is rasterised a step ahead along its change, so that its raster is
    // ready by the time it is drawn at that size, instead of being stretched from its last texture.
    void anticipate(const std::string& path, int width, int height);
    // A size passing by drawn from source: where the output keeps its pixels, a texture of that very size,
    // each pixel the one a scaled copy of source takes, made once for all the copies at that size, as the
    // pieces landing in a cascade squash through the same sizes; else source itself.
    SDL_Texture* standIn(const std::string& path, int width, int height, const TexturePtr& source);
    // A raster uploaded and kept as the picture's latest texture; null when it cannot be uploaded.
    SDL_Texture* keepAsTexture(const SizedKey& key, SDL_Surface* raster);
    // Whether a small picture passing by is larger than its latest texture, which it is then drawn from while
    // a larger one is rasterised.
    bool growsPast(const std::string& path, int width, int height);
    // Whether a raster asked for ahead of a growing picture, at least so large, is on its way.
    bool aheadOnItsWay(const std::string& path, int width, int height) const;
    // A texture of the picture a size passing by is drawn from, scaled down, or with orSmaller either way;
    // null when there is none.
    TexturePtr* passingSource(const std::string& path, int width, int height, bool orSmaller = false);
    void takeArrivedPictures();
    SDL_Surface* arrivedRaster(std::string_view path, int width, int height);
    // The memory a raster that came this frame brought for its texture; null when it brought none.
    WarmBlock* arrivedMemory(const SDL_Surface* raster);
    void cacheArrivedRasters();
    // Starts the caches' round with every picture of the frame before any is forgotten, and counts its size:
    // only changed regions are drawn, so a picture on show may not have been drawn for long, yet it must stay
    // when pictures that swell or pulse fill the cache with their sizes, or when the pictures on show alone
    // fill it, as a wide window's backdrop and its sides do.
    void startCacheRound(const platform::Frame& frame);
    // Whether a picture has been drawn at a size for a few frames running; counted by noteSize as each
    // frame's cache round starts.
    bool steady(const std::tuple<std::string_view, int, int>& key) const;
    void noteSize(const std::tuple<std::string_view, int, int>& key);
    // Whether an item's picture was drawn last without its own texture.
    bool drawnIncomplete(const platform::DrawItem& item) const;
    SDL_Texture* picture(const std::string& path);
    SDL_Texture* text(const std::string& text, int pixels, int align);
    const std::string* source(const std::string& path);
    // A texture of a decoded surface; null, with one warning naming decodeError, when decoding failed.
    TexturePtr upload(SDL_Surface* surface, const std::string& what, const char* decodeError);
    // A texture filled from a surface in ARGB8888 or ABGR8888; null when it cannot be made.
    TexturePtr streamingTexture(SDL_Surface* surface, bool opaquePicture);
    TexturePtr staticTexture(SDL_Surface* surface);
    // Logs the line the first time something goes wrong with what; sprites in trouble are not drawn again.
    void warnOnce(const std::string& what, const std::string& line);
    // Reads the output back into captured_.
    void readBack();
    void tint(SDL_Texture* texture, const platform::Color& color);

    platform::ResourceLoader& resources_;
    platform::LogSink& log_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::optional<FramesInFlight> inFlight_;  // gone before the renderer, whose context holds its fences
    WindowFit box_;
    std::map<std::string, std::string> sources_;  // file bytes of the images met so far
    // Bounded in bytes as well, by the window's size, so that the pictures of scenes left behind do not stay.
    LruCache<SizedKey, TexturePtr> svgs_{256};             // by path and pixel size
    LruCache<SizedKey, SurfacePtr> rasters_{128};          // by path and rounded pixel size
    std::map<std::string, SizedKey, std::less<>> latest_;  // each picture's latest texture
    struct Seen {
        std::uint64_t lastFrame = 0;
        int frames = 0;  // in a row, up to lastFrame
    };
    std::map<SizedKey, Seen, std::less<>> seen_;  // the sizes of the pictures in the frame being drawn
    std::uint64_t frameNumber_ = 0;
    std::set<SizedKey, std::less<>> ahead_;         // rasterised ahead of a growing picture, kept as textures
    std::map<std::string, TexturePtr> pictures_;    // bitmaps, by path
    std::optional<Font> font_;                      // none when its file cannot be read
    LruCache<SizedKey, TexturePtr> texts_{256};     // white, tinted when drawn; by text, size and alignment
    LruCache<SizedKey, TexturePtr> standIns_{256};  // sizes passing by, scaled from another texture
    std::set<std::string> warned_;
    TexturePtr fillTile_;
    std::optional<Uint32> fillTileColour_;
    ScratchCopy scratch_;
    bool capture_ = false;
    SurfacePtr captured_;  // the frame read back, until it is saved
    platform::Frame shown_;
    std::vector<SDL_Rect> shownBounds_;  // of shown_'s items
    std::vector<SDL_Rect> bounds_;       // of the frame being drawn
    DirtyRegions dirty_;
    bool stale_ = true;
    bool software_ = false;
    Uint32 windowFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::size_t screenBytes_ = 0;
    std::size_t folded_ = 0;       // leading items of shown_ drawn into its first one's texture
    SizedKey foldedInto_;          // that texture's key
    std::size_t foldedBytes_ = 0;  // of the textures the fold freed
    std::size_t stillLead_ = 0;    // the foldable lead of the last frame drawn
    int stillFrames_ = 0;          // frames drawn since it last changed
    std::size_t foldAfterDrawing_ = 0;
    std::vector<SizedKey> unfolded_;  // freed by the last fold, until they are back
    int waitedFrames_ = 0;
    bool persistent_ = false;  // the output keeps its pixels from one frame to the next
    bool wholeFrames_ = false;
    // Last, so that it stops before the file bytes it reads go.
    RasterWorker rasterWorker_;
    std::vector<RasterWorker::Done> arrived_;  // this frame's pictures from the picture thread
    // Pictures drawn without their own texture, by key: nothing, or a stand-in of another size, showed in
    // their place. Their items are drawn again every frame until they have it, so a picture that comes late,
    // or that the picture thread's full queue turned away and must be asked for again, shows as soon as it
    // is there.
    std::set<SizedKey, std::less<>> incomplete_;
};

}  // namespace sdl2
