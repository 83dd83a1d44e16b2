// Draws frames with SDL: SVGs rasterised at the size they are shown, text with our own font rasteriser.
#include "sdl_renderer.hpp"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sdl2 {
namespace {

constexpr int kStretchedUpTo = 256;
// Frames a picture is drawn at one size before that size counts as its own rather than one passed through.
constexpr int kSteadyFrames = 6;

constexpr const char* kFont = "Fonts/DejaVuSans-Bold.ttf";
constexpr int kFillTileHeight = 64;

Uint8 to8(float channel) { return static_cast<Uint8>(std::clamp(std::lround(channel * 255), 0L, 255L)); }

int toPixels(float length) { return static_cast<int>(std::lround(length)); }

// Marks the textures with no transparent pixel, which are copied without blending when drawn untinted.
constexpr char kOpaque = 1;

bool opaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

bool rendererAskedFor() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

// Mesa's llvmpipe and its kin rasterise OpenGL on the processor, and for this game's flat, mostly still
// sprites SDL's own software renderer costs less of a core and a fraction of the memory. Names the driver
// when the renderer is such one, else nothing.
std::string openGlDrawnOnProcessor(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return {};  // the browser chooses how WebGL is drawn
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return {};
    const std::string driver(reinterpret_cast<const char*>(name));
    for (const char* onProcessor : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (driver.find(onProcessor) != std::string::npos) return driver;
    return {};
#endif
}

}  // namespace

// Pictures that swell, shrink or pulse would be rasterised again at every size they pass through; small
// sizes are rounded up to a few steps instead and the picture stretched from there, which costs far less.
// Large ones rarely change size, and stretching them would cost more than rasterising them exactly.
int rasterSize(int pixels) {
    if (pixels > kStretchedUpTo) return pixels;
    const int step = pixels <= 64 ? 4 : 8;
    return (pixels + step - 1) / step * step;
}

std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The game fits a narrower screen by shrinking its board and HUD and shows more of its backgrounds on a wider
// one, so the whole window is the screen and no bars are drawn.
WindowFit fitWindow(int outputWidth, int outputHeight, int designHeight, int designWidth) {
    WindowFit fit;
    fit.area = {0, 0, outputWidth, outputHeight};
    fit.scale = static_cast<float>(outputHeight) / static_cast<float>(designHeight);
    fit.originX = (static_cast<float>(outputWidth) - static_cast<float>(designWidth) * fit.scale) / 2;
    return fit;
}

SdlRenderer::SdlRenderer(platform::ResourceLoader& resources, const std::filesystem::path& resourceFolder,
                         int windowWidth, int windowHeight, platform::LogSink& log)
    : resources_(resources), log_(log) {
    window_.reset(SDL_CreateWindow("Starfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                   windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (renderer_ && !rendererAskedFor()) {
        if (const std::string driver = openGlDrawnOnProcessor(renderer_.get()); !driver.empty()) {
            // Nor is the window's surface handed to the screen through that driver.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_.reset();  // a window takes one renderer at a time
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
            log_.write(platform::LogLevel::Info,
                       "The OpenGL driver (" + driver + ") draws on the processor; drawing in software");
        }
    }
    if (!renderer_) {
        const std::string why = SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer_) throw std::runtime_error(std::string("Cannot make a renderer: ") + SDL_GetError());
        log_.write(platform::LogLevel::Info, "No accelerated renderer (" + why + "); drawing in software");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        log_.write(platform::LogLevel::Info, std::string("Drawing with the ") + info.name + " renderer");
        // The software renderer draws into the window's own surface; hardware back buffers are undefined
        // after a swap.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        persistent_ = software_;
    }
    windowFormat_ = SDL_GetWindowPixelFormat(window_.get());
    inFlight_.emplace(renderer_.get());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    fit(fitWindow(std::max(width, 1), std::max(height, 1), 960, 540));

    try {
        font_.emplace(resourceFolder / kFont);
    } catch (const std::runtime_error& e) {
        warnOnce(kFont, std::string(e.what()) + ", so no text will show");
    }
}

void SdlRenderer::present(platform::Frame& frame) {
    // A hardware back buffer is undefined after a swap, so the frame is drawn whole to be read.
    if (capture_ && !persistent_) stale_ = true;
    const bool changed = drawFrame(frame);
    if (capture_) {
        capture_ = false;
        readBack();
    }
    if (!changed) return;
    SDL_RenderPresent(renderer_.get());
    inFlight_->presented();
}

bool SdlRenderer::drawFrame(platform::Frame& frame) {
    SDL_Renderer* r = renderer_.get();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(r, &width, &height);
    if (width <= 0 || height <= 0 || frame.designWidth <= 0 || frame.designHeight <= 0) return false;
    const WindowFit box = fitWindow(width, height, frame.designHeight, frame.designWidth);
    const bool moved = !SDL_RectEquals(&box.area, &box_.area);
    takeArrivedPictures();
    if (!stale_ && !moved && arrived_.empty() && incomplete_.empty() && frame == shown_) return false;
    const bool whole = stale_ || moved || !persistent_ || wholeFrames_ || !(frame.clear == shown_.clear);
    fit(box);
    startCacheRound(frame);
    if (persistent_) followLead(frame, moved);
    // After the lead is followed, so that the pictures an unfold frees are waited for too.
    if (capture_) awaitPictures(frame);
    if (waitsForUnfolded()) {
        cacheArrivedRasters();
        return false;
    }
    inFlight_->beforeDrawing();
    stale_ = false;
    dirty_.reset(box_.area);
    if (whole) {
        bounds_.resize(frame.items.size());
        for (std::size_t j = 0; j < frame.items.size(); ++j) bounds_[j] = boundsOf(frame.items[j]);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, to8(frame.clear.r), to8(frame.clear.g), to8(frame.clear.b), 255);
        SDL_RenderClear(r);
        dirty_.add(box_.area);
    } else {
        findChanges(frame);
    }
    // Every item drawn without its picture is in a region drawn now, and says so again as it is drawn.
    incomplete_.clear();
    for (const SDL_Rect& area : dirty_.rects()) redraw(frame, area, whole);
    shown_ = frame;
    std::swap(shownBounds_, bounds_);
    cacheArrivedRasters();
    if (foldAfterDrawing_ > 0) fold();
    return !dirty_.rects().empty();
}

void SdlRenderer::awaitPictures(const platform::Frame& frame) {
    bool asked = false;
    for (const platform::DrawItem& item : frame.items) {
        if (item.kind != platform::DrawItem::Kind::Sprite || !isSvg(item.image) ||
            warned_.contains(item.image))
            continue;
        const int width = toPixels(item.w * box_.scale), height = toPixels(item.h * box_.scale);
        if (width <= 0 || height <= 0 ||
            svgs_.find(std::tuple<std::string_view, int, int>(item.image, width, height)))
            continue;
        const int rasterWidth = rasterSize(width), rasterHeight = rasterSize(height);
        if (rasters_.find(std::tuple<std::string_view, int, int>(item.image, rasterWidth, rasterHeight)) ||
            arrivedRaster(item.image, rasterWidth, rasterHeight))
            continue;
        if (const std::string* bytes = source(item.image)) {
            rasterWorker_.request({item.image, rasterWidth, rasterHeight}, bytes,
                                  RasterWorker::Priority::First);
            asked = true;
        }
    }
    if (!asked) return;
    rasterWorker_.finish();
    // The frame's earlier arrivals are kept for the round before the rest are taken.
    cacheArrivedRasters();
    takeArrivedPictures();
}

void SdlRenderer::fit(const WindowFit& box) {
    box_ = box;
    // Where the window cuts the design screen's sides, pictures are as large as on the whole design screen.
    const int designWidth = std::max(box.area.w, static_cast<int>(std::lround(box.area.w - 2 * box.originX)));
    const std::size_t screen = pixelBytes(designWidth, box.area.h);
    screenBytes_ = screen;
    budgetPictures();
    // Rasters stay only until their textures are made, and for the sizes a growing picture is about to reach,
    // which an eighth of a screen holds: the sizes it passes through are drawn from textures.
    rasters_.setBudget(screen / 8);
    // A score counting up leaves a picture of every number it passed, shown once.
    texts_.setBudget(screen / 16);
    standIns_.setBudget(screen / 8);
}

void SdlRenderer::budgetPictures() {
    // What is on show always stays, and with it, up to three screens in all, the sizes pictures pulse through
    // and the pictures of scenes left; less makes a pulsing board or a paused one upload pictures every
    // frame. The textures a fold freed stay out of that count, so what the fold saves is not filled again.
    svgs_.setBudget(screenBytes_ * 3 - std::min(foldedBytes_, screenBytes_ * 2));
}

SdlRenderer::KeyView SdlRenderer::keyOf(const platform::DrawItem& item) const {
    return {item.image, toPixels(item.w * box_.scale), toPixels(item.h * box_.scale)};
}

SDL_Rect SdlRenderer::clipPixels(const platform::Rect& clip) const {
    const SDL_FRect r = toOutput(clip.x + clip.w / 2, clip.y + clip.h / 2, clip.w, clip.h);
    return {toPixels(r.x), toPixels(r.y), toPixels(r.w), toPixels(r.h)};
}

bool SdlRenderer::clipCuts(const platform::DrawItem& item) const {
    if (!item.clip) return false;
    const KeyView key = keyOf(item);
    const SDL_FRect target = spriteTarget(item, std::get<1>(key), std::get<2>(key));
    // Cut to whole pixels as the renderer places a copy.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    SDL_Rect shown, within;
    if (!SDL_IntersectRect(&placed, &box_.area, &shown)) return false;
    const SDL_Rect clip = clipPixels(*item.clip);
    return !SDL_IntersectRect(&clip, &shown, &within) || !SDL_RectEquals(&within, &shown);
}

bool SdlRenderer::setClip(const platform::Rect* clip, const SDL_Rect& area) {
    const SDL_Rect inner = clipPixels(*clip);
    SDL_Rect rect;
    // SDL takes an empty clip rectangle as no clipping at all.
    if (!SDL_IntersectRect(&inner, &area, &rect)) return false;
    SDL_RenderSetClipRect(renderer_.get(), &rect);
    return true;
}

bool SdlRenderer::drawnAlike(const platform::DrawItem& a, const platform::DrawItem& b) const {
    if (a == b) return true;
    if (a.kind != b.kind || a.rotation != b.rotation || a.clip.has_value() != b.clip.has_value() ||
        !(a.color == b.color || (to8(a.color.r) == to8(b.color.r) && to8(a.color.g) == to8(b.color.g) &&
                                 to8(a.color.b) == to8(b.color.b) && to8(a.color.a) == to8(b.color.a))))
        return false;
    // A turned copy is placed to the fraction of a pixel, and a text beside its texture's width.
    if (a.rotation != 0 || a.kind == platform::DrawItem::Kind::Text) return false;
    if (a.clip) {
        const SDL_Rect clipA = clipPixels(*a.clip), clipB = clipPixels(*b.clip);
        if (!SDL_RectEquals(&clipA, &clipB)) return false;
    }
    // Both are cut to whole pixels as the renderer places a copy or a filled rectangle.
    const auto placed = [](const SDL_FRect& r) {
        return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                        static_cast<int>(r.h)};
    };
    SDL_Rect first, second;
    if (a.kind == platform::DrawItem::Kind::Fill) {
        first = placed(toOutput(a.cx, a.cy, a.w, a.h));
        second = placed(toOutput(b.cx, b.cy, b.w, b.h));
    } else {
        const KeyView key = keyOf(a);
        if (keyOf(b) != key) return false;
        first = placed(spriteTarget(a, std::get<1>(key), std::get<2>(key)));
        second = placed(spriteTarget(b, std::get<1>(key), std::get<2>(key)));
    }
    return SDL_RectEquals(&first, &second);
}

void SdlRenderer::findChanges(const platform::Frame& frame) {
    bounds_.resize(frame.items.size());
    matchItems(
        shown_.items, frame.items,
        [this](const platform::DrawItem& a, const platform::DrawItem& b) { return drawnAlike(a, b); },
        [&](std::size_t i, std::size_t j) {
            bounds_[j] = shownBounds_[i];
            if (!incomplete_.empty() && drawnIncomplete(frame.items[j])) dirty_.add(bounds_[j]);
        },
        [&](std::size_t i) { dirty_.add(shownBounds_[i]); },
        [&](std::size_t j) {
            bounds_[j] = boundsOf(frame.items[j]);
            dirty_.add(bounds_[j]);
        });
}

void SdlRenderer::redraw(const platform::Frame& frame, const SDL_Rect& area, bool cleared) {
    SDL_Renderer* r = renderer_.get();
    SDL_RenderSetClipRect(r, &area);
    std::size_t first = 0;
    while (first < frame.items.size() && !SDL_HasIntersection(&bounds_[first], &area)) ++first;
    // A full-screen background hides the clear colour, and filling first only costs a pass over the pixels
    // (SDL fills with stores that bypass the cache, so the copy after it reads them back from memory).
    if (!cleared && (first == frame.items.size() || !hides(frame.items[first], area))) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, to8(frame.clear.r), to8(frame.clear.g), to8(frame.clear.b), 255);
        SDL_RenderFillRect(r, &area);
    }
    for (std::size_t j = first; j < frame.items.size(); ++j) {
        if (j > 0 && j < folded_) continue;  // in the first item's texture
        const platform::DrawItem& item = frame.items[j];
        if (!SDL_HasIntersection(&bounds_[j], &area)) continue;
        if (item.clip) {
            if (!setClip(&*item.clip, area)) continue;
            draw(item);
            SDL_RenderSetClipRect(r, &area);
        } else {
            draw(item);
        }
    }
}

bool SdlRenderer::hides(const platform::DrawItem& item, const SDL_Rect& area) {
    if (item.kind != platform::DrawItem::Kind::Sprite || item.clip || item.rotation != 0 || item.color.a < 1)
        return false;
    const int width = toPixels(item.w * box_.scale), height = toPixels(item.h * box_.scale);
    if (width <= 0 || height <= 0) return false;
    SDL_Texture* texture = sprite(item.image, width, height);
    if (!texture || SDL_GetTextureUserData(texture) != &kOpaque) return false;
    const SDL_FRect target = spriteTarget(item, width, height);
    return std::ceil(target.x) <= static_cast<float>(area.x) &&
           std::ceil(target.y) <= static_cast<float>(area.y) &&
           std::floor(target.x + target.w) >= static_cast<float>(area.x + area.w) &&
           std::floor(target.y + target.h) >= static_cast<float>(area.y + area.h);
}

void SdlRenderer::draw(const platform::DrawItem& item) {
    switch (item.kind) {
        case platform::DrawItem::Kind::Sprite: drawSprite(item); break;
        case platform::DrawItem::Kind::Text: drawText(item); break;
        case platform::DrawItem::Kind::Fill: drawFill(item); break;
    }
}

SDL_Rect SdlRenderer::boundsOf(const platform::DrawItem& item) {
    constexpr int kSpare = 2;
    const SDL_FRect centre = toOutput(item.cx, item.cy, 0, 0);
    float left = 0, top = 0, w = 0, h = 0;
    switch (item.kind) {
        case platform::DrawItem::Kind::Sprite:
            w = static_cast<float>(toPixels(item.w * box_.scale));
            h = static_cast<float>(toPixels(item.h * box_.scale));
            left = centre.x - w / 2;
            top = centre.y - h / 2;
            break;
        case platform::DrawItem::Kind::Text: {
            const int pixels = toPixels(item.h * box_.scale);
            SDL_Texture* texture =
                pixels > 0 && !item.text.empty() ? text(item.text, pixels, item.align) : nullptr;
            int tw = 0, th = 0;
            if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            w = static_cast<float>(tw);
            h = static_cast<float>(th);
            left = item.align < 0 ? centre.x : item.align > 0 ? centre.x - w : centre.x - w / 2;
            top = centre.y - h / 2;
            break;
        }
        case platform::DrawItem::Kind::Fill: {
            const SDL_FRect area = toOutput(item.cx, item.cy, item.w, item.h);
            left = area.x;
            top = area.y;
            w = area.w;
            h = area.h;
            break;
        }
    }
    if (item.kind == platform::DrawItem::Kind::Sprite && item.rotation != 0) {
        // Turned about its centre: the box around the turned rectangle, a rocking piece's little more than
        // its own.
        const float radians = item.rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::abs(std::cos(radians)), sine = std::abs(std::sin(radians));
        const float turnedWidth = w * cosine + h * sine, turnedHeight = w * sine + h * cosine;
        left = centre.x - turnedWidth / 2;
        top = centre.y - turnedHeight / 2;
        w = turnedWidth;
        h = turnedHeight;
    } else if (item.kind == platform::DrawItem::Kind::Text && item.rotation != 0) {
        // Turned about its anchor: the circle through the farthest corner.
        const float dx = std::max(std::abs(left - centre.x), std::abs(left + w - centre.x));
        const float dy = std::max(std::abs(top - centre.y), std::abs(top + h - centre.y));
        const float radius = std::hypot(dx, dy);
        left = centre.x - radius;
        top = centre.y - radius;
        w = h = 2 * radius;
    }
    const int x = static_cast<int>(std::floor(left)) - kSpare, y = static_cast<int>(std::floor(top)) - kSpare;
    return {x, y, static_cast<int>(std::ceil(left + w)) + kSpare - x,
            static_cast<int>(std::ceil(top + h)) + kSpare - y};
}

SDL_FPoint SdlRenderer::windowToDesign(float x, float y) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // On high-density screens the output has more pixels than the window has coordinates.
    const float px = windowWidth > 0 ? x * static_cast<float>(width) / static_cast<float>(windowWidth) : x;
    const float py = windowHeight > 0 ? y * static_cast<float>(height) / static_cast<float>(windowHeight) : y;
    return {(px - box_.originX) / box_.scale, py / box_.scale};
}

void SdlRenderer::setVSync(bool on) {
    if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) {
        log_.write(platform::LogLevel::Warning,
                   std::string("Cannot change vertical sync: ") + SDL_GetError());
    }
}

bool SdlRenderer::saveShownFrame(const std::filesystem::path& file) {
    platform::Frame again = shown_;
    captureNextFrame();
    present(again);
    return saveCapturedFrame(file);
}

bool SdlRenderer::saveCapturedFrame(const std::filesystem::path& file) {
    const SurfacePtr frame = std::move(captured_);
    if (!frame) {
        log_.write(platform::LogLevel::Error,
                   "No frame was shown, so there is nothing to save to " + file.string());
        return false;
    }
    const ImageLibrary& images = rasterWorker_.images();
    if (!images.savePng || images.savePng(frame.get(), file.c_str()) != 0) {
        log_.write(platform::LogLevel::Error,
                   "Cannot save " + file.string() + ": " + (images.savePng ? SDL_GetError() : images.error));
        return false;
    }
    return true;
}

SDL_FRect SdlRenderer::toOutput(float cx, float cy, float w, float h) const {
    return {box_.originX + (cx - w / 2) * box_.scale, (cy - h / 2) * box_.scale, w * box_.scale,
            h * box_.scale};
}

void SdlRenderer::tint(SDL_Texture* texture, const platform::Color& color) {
    const Uint8 alpha = to8(color.a);
    SDL_SetTextureColorMod(texture, to8(color.r), to8(color.g), to8(color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Blending an opaque copy gives its own pixels, which the software renderer copies many times faster.
    const bool unblended = alpha == 255 && SDL_GetTextureUserData(texture) == &kOpaque;
    SDL_SetTextureBlendMode(texture, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_FRect SdlRenderer::spriteTarget(const platform::DrawItem& item, int width, int height) const {
    const SDL_FRect centre = toOutput(item.cx, item.cy, 0, 0);
    return {centre.x - static_cast<float>(width) / 2, centre.y - static_cast<float>(height) / 2,
            static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::drawSprite(const platform::DrawItem& item) {
    const int width = toPixels(item.w * box_.scale), height = toPixels(item.h * box_.scale);
    if (width <= 0 || height <= 0 || item.color.a <= 0) return;
    SDL_Texture* texture = sprite(item.image, width, height);
    int textureWidth = 0, textureHeight = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // A picture that failed is not waited for; a stand-in has the size drawn, but not the picture's pixels.
    const KeyView key = keyOf(item);
    const TexturePtr* standIn = texture ? standIns_.find(key) : nullptr;
    if ((textureWidth != width || textureHeight != height || (standIn && standIn->get() == texture)) &&
        isSvg(item.image) && !warned_.contains(item.image))
        incomplete_.emplace(item.image, width, height);
    if (!texture) return;
    tint(texture, item.color);
    copy(texture, spriteTarget(item, width, height), item.rotation, nullptr);
}

void SdlRenderer::drawText(const platform::DrawItem& item) {
    const int pixels = toPixels(item.h * box_.scale);
    if (pixels <= 0 || item.color.a <= 0 || item.text.empty()) return;
    SDL_Texture* texture = text(item.text, pixels, item.align);
    if (!texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    tint(texture, item.color);
    const SDL_FRect anchor = toOutput(item.cx, item.cy, 0, 0);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = item.align < 0 ? anchor.x : item.align > 0 ? anchor.x - w : anchor.x - w / 2;
    const SDL_FRect target{left, anchor.y - h / 2, w, h};
    const SDL_FPoint pivot{anchor.x - left, h / 2};
    copy(texture, target, item.rotation, &pivot);
}

void SdlRenderer::copy(SDL_Texture* texture, const SDL_FRect& target, float rotation,
                       const SDL_FPoint* pivot) {
    // The software renderer rotates every turned copy through scratch surfaces, even by no angle.
    if (rotation == 0) {
        if (software_ && scratch_.draw(renderer_.get(), SDL_GetWindowSurface(window_.get()), texture, target))
            return;
        SDL_RenderCopyF(renderer_.get(), texture, nullptr, &target);
    } else {
        if (software_ && !pivot &&
            scratch_.drawTurned(renderer_.get(), SDL_GetWindowSurface(window_.get()), texture, target,
                                rotation))
            return;
        SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &target, -rotation, pivot, SDL_FLIP_NONE);
    }
}

void SdlRenderer::drawFill(const platform::DrawItem& item) {
    // Fills are screen rectangles, so their rotation is not drawn.
    const Uint8 alpha = to8(item.color.a);
    if (alpha == 0) return;
    const SDL_FRect target = toOutput(item.cx, item.cy, item.w, item.h);
    const Uint8 r = to8(item.color.r), g = to8(item.color.g), b = to8(item.color.b);
    // The software renderer blends a fill one channel of one pixel at a time, but a picture without an
    // alpha channel under one alpha two pixels at a time: a translucent fill is laid as bands of a tile.
    SDL_Texture* tile = alpha == 255 ? nullptr : fillTile(r, g, b);
    if (!tile) {
        // An opaque fill blends to its own colour; the software renderer fills without blending many times
        // faster.
        SDL_SetRenderDrawBlendMode(renderer_.get(), alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_.get(), r, g, b, alpha);
        SDL_RenderFillRectF(renderer_.get(), &target);
        return;
    }
    SDL_SetTextureAlphaMod(tile, alpha);
    // Whole pixels as the renderer takes a filled rectangle's, within the output, so every band is unscaled.
    const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                         static_cast<int>(target.h)};
    SDL_Rect area;
    if (!SDL_IntersectRect(&whole, &box_.area, &area)) return;
    for (int y = area.y; y < area.y + area.h; y += kFillTileHeight) {
        const int h = std::min(kFillTileHeight, area.y + area.h - y);
        const SDL_Rect from{0, 0, area.w, h}, to{area.x, y, area.w, h};
        SDL_RenderCopy(renderer_.get(), tile, &from, &to);
    }
}

SDL_Texture* SdlRenderer::fillTile(Uint8 r, Uint8 g, Uint8 b) {
    const Uint32 colour = (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    int width = 0;
    if (fillTile_) SDL_QueryTexture(fillTile_.get(), nullptr, nullptr, &width, nullptr);
    if (width != box_.area.w) {
        // Without an alpha channel, so that its copies blend by the one alpha alone.
        fillTile_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, box_.area.w, kFillTileHeight));
        if (!fillTile_) return nullptr;
        SDL_SetTextureBlendMode(fillTile_.get(), SDL_BLENDMODE_BLEND);
        fillTileColour_.reset();
    }
    if (fillTileColour_ != colour) {
        SDL_Surface* pixels = nullptr;
        if (SDL_LockTextureToSurface(fillTile_.get(), nullptr, &pixels) != 0) {
            fillTile_.reset();
            return nullptr;
        }
        SDL_FillRect(pixels, nullptr, colour);
        SDL_UnlockTexture(fillTile_.get());
        fillTileColour_ = colour;
    }
    return fillTile_.get();
}

SDL_Texture* SdlRenderer::sprite(const std::string& path, int width, int height) {
    if (warned_.contains(path)) return nullptr;
    return isSvg(path) ? svg(path, width, height) : picture(path);
}

SDL_Texture* SdlRenderer::svg(const std::string& path, int width, int height) {
    if (TexturePtr* cached = svgs_.find(std::tuple<std::string_view, int, int>(path, width, height)))
        return cached->get();
    // A size a picture only passes through, swelling or bouncing, is drawn scaled down from a texture of it
    // a little larger: stretching and uploading every size it passes through, and rasterising each size it
    // rounds to, cost more than the scaled copies. A shot shows the exact pictures.
    const bool passing = !capture_ && !steady(std::tuple<std::string_view, int, int>(path, width, height));
    const bool grows = passing && growsPast(path, width, height);
    if (passing) {
        if (TexturePtr* source = passingSource(path, width, height))
            return standIn(path, width, height, *source);
        // A piece squashed as it lands, wider and lower, passes through sizes a little off its texture's
        // in a few frames: scaled up where it must, instead of rasterised at each.
        if (!grows)
            if (TexturePtr* source = passingSource(path, width, height, true))
                return standIn(path, width, height, *source);
    }
    anticipate(path, width, height);
    const int rasterWidth = rasterSize(width), rasterHeight = rasterSize(height);
    if (grows) {
        // Rasterised a third larger, and kept as a texture as it comes, so that the sizes it swells through
        // until then are drawn from that one; while such a raster is on its way, no other is asked for.
        TexturePtr* latest = svgs_.find(latest_.find(path)->second);
        if (aheadOnItsWay(path, width, height)) return latest->get();
        SizedKey ahead{path, rasterSize(std::min(width * 4 / 3, kStretchedUpTo)),
                       rasterSize(std::min(height * 4 / 3, kStretchedUpTo))};
        if (SDL_Surface* larger = svgRaster(path, std::get<1>(ahead), std::get<2>(ahead))) {
            if (SDL_Texture* texture = keepAsTexture(ahead, larger)) return texture;
        } else {
            ahead_.insert(std::move(ahead));
        }
        return latest->get();
    }
    SDL_Surface* raster = svgRaster(path, rasterWidth, rasterHeight);
    // Until its raster comes, a picture is drawn scaled from a texture a little larger or from its last one,
    // so it never blinks out.
    if (!raster) {
        if (TexturePtr* source = passingSource(path, width, height)) return source->get();
        const auto latest = latest_.find(path);
        TexturePtr* last = latest == latest_.end() ? nullptr : svgs_.find(latest->second);
        return last ? last->get() : nullptr;
    }
    // Stretched to the very size drawn, so that every copy is unscaled: fast, and the same pixels under any
    // clip.
    const bool stretch = raster->w != width || raster->h != height;
    SurfacePtr exact;
    if (stretch) {
        exact.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format));
        if (exact && SDL_SoftStretchLinear(raster, nullptr, exact.get(), nullptr) != 0) exact.reset();
        // Stretching keeps an opaque picture opaque, and one with a transparent pixel is blended as before.
        if (exact) exact->userdata = raster->userdata;
    }
    TexturePtr texture = upload(stretch ? exact.get() : raster, path, SDL_GetError());
    if (!texture) return nullptr;
    // A large picture is rasterised at its very size, so its texture holds all its raster did.
    if (!stretch && rasterSize(width) == width && width > kStretchedUpTo) {
        rasters_.erase(std::tuple<std::string_view, int, int>(path, width, height));
        for (auto& done : arrived_)
            if (done.surface.get() == raster) done.surface.reset();
    }
    latest_[path] = {path, width, height};
    return svgs_.insert({path, width, height}, std::move(texture), pixelBytes(width, height)).get();
}

SDL_Texture* SdlRenderer::standIn(const std::string& path, int width, int height, const TexturePtr& source) {
    if (!software_) return source.get();
    if (TexturePtr* made = standIns_.find(KeyView(path, width, height))) return made->get();
    Uint32 format = 0;
    if (SDL_QueryTexture(source.get(), &format, nullptr, nullptr, nullptr) != 0) return source.get();
    TexturePtr texture(
        SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!texture || !scaleInto(texture.get(), source.get())) return source.get();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(texture.get(), SDL_GetTextureUserData(source.get()));
    return standIns_.insert({path, width, height}, std::move(texture), pixelBytes(width, height)).get();
}

SDL_Texture* SdlRenderer::keepAsTexture(const SizedKey& key, SDL_Surface* raster) {
    TexturePtr texture = upload(raster, std::get<0>(key), SDL_GetError());
    if (!texture) return nullptr;
    latest_[std::get<0>(key)] = key;
    return svgs_.insert(key, std::move(texture), pixelBytes(raster->w, raster->h)).get();
}

bool SdlRenderer::growsPast(const std::string& path, int width, int height) {
    if (std::max(width, height) >= kStretchedUpTo) return false;
    const auto latest = latest_.find(path);
    return latest != latest_.end() && std::get<1>(latest->second) < width &&
           std::get<2>(latest->second) < height && svgs_.find(latest->second);
}

bool SdlRenderer::aheadOnItsWay(const std::string& path, int width, int height) const {
    for (auto it = ahead_.lower_bound(std::tuple<std::string_view, int, int>(path, width, height));
         it != ahead_.end() && std::get<0>(*it) == path; ++it)
        if (std::get<2>(*it) >= height) return true;
    return false;
}

TexturePtr* SdlRenderer::passingSource(const std::string& path, int width, int height, bool orSmaller) {
    // Half as large again at most, so that a copy scaled to the nearest pixel leaves out at most every third
    // pixel; at least the rounded size, which a small picture is rasterised at. A quarter smaller at most,
    // so that a copy scaled up repeats at most every fourth pixel.
    const int mostWidth = std::max(width * 3 / 2, rasterSize(width)),
              mostHeight = std::max(height * 3 / 2, rasterSize(height));
    const int leastWidth = orSmaller ? width - width / 4 : width,
              leastHeight = orSmaller ? height - height / 4 : height;
    return svgs_.findBetween(std::tuple<std::string_view, int, int>(path, leastWidth, leastHeight),
                             std::tuple<std::string_view, int, int>(path, mostWidth, mostHeight),
                             [&](const SizedKey& key) {
                                 const int h = std::get<2>(key);
                                 return h >= leastHeight && h <= mostHeight;
                             });
}

void SdlRenderer::anticipate(const std::string& path, int width, int height) {
    const auto latest = latest_.find(path);
    if (latest == latest_.end()) return;
    const int nextWidth = 2 * width - std::get<1>(latest->second),
              nextHeight = 2 * height - std::get<2>(latest->second);
    if (nextWidth <= 0 || nextHeight <= 0 || std::max(nextWidth, nextHeight) > kStretchedUpTo) return;
    if (passingSource(path, nextWidth, nextHeight)) return;
    svgRaster(path, rasterSize(nextWidth), rasterSize(nextHeight));
}

SDL_Surface* SdlRenderer::svgRaster(const std::string& path, int width, int height) {
    if (SurfacePtr* cached = rasters_.find(std::tuple<std::string_view, int, int>(path, width, height)))
        return cached->get();
    if (SDL_Surface* arrived = arrivedRaster(path, width, height)) return arrived;
    const std::string* bytes = source(path);
    if (!bytes) return nullptr;
    rasterWorker_.request({path, width, height}, bytes);
    return nullptr;
}

void SdlRenderer::takeArrivedPictures() {
    rasterWorker_.take(arrived_);
    for (const auto& done : arrived_) {
        const std::string& path = std::get<0>(done.key);
        if (!done.surface) warnOnce(path, "Cannot draw " + path + ": " + done.error);
    }
}

SDL_Surface* SdlRenderer::arrivedRaster(std::string_view path, int width, int height) {
    for (auto& done : arrived_)
        if (done.surface && std::get<0>(done.key) == path && std::get<1>(done.key) == width &&
            std::get<2>(done.key) == height)
            return done.surface.get();
    return nullptr;
}

WarmBlock* SdlRenderer::arrivedMemory(const SDL_Surface* raster) {
    for (auto& done : arrived_)
        if (done.surface.get() == raster && done.textureMemory.memory) return &done.textureMemory;
    return nullptr;
}

bool SdlRenderer::steady(const std::tuple<std::string_view, int, int>& key) const {
    const auto seen = seen_.find(key);
    return seen != seen_.end() && seen->second.frames >= kSteadyFrames;
}

void SdlRenderer::noteSize(const std::tuple<std::string_view, int, int>& key) {
    auto seen = seen_.find(key);
    if (seen == seen_.end())
        seen = seen_.emplace(SizedKey(std::get<0>(key), std::get<1>(key), std::get<2>(key)), Seen{}).first;
    Seen& s = seen->second;
    if (s.lastFrame == frameNumber_) return;
    s.frames = s.lastFrame + 1 == frameNumber_ ? s.frames + 1 : 1;
    s.lastFrame = frameNumber_;
}

void SdlRenderer::startCacheRound(const platform::Frame& frame) {
    ++frameNumber_;
    svgs_.startRound();
    rasters_.startRound();
    texts_.startRound();
    standIns_.startRound();
    for (const platform::DrawItem& item : frame.items) {
        if (item.kind == platform::DrawItem::Kind::Text) {
            texts_.find(
                std::tuple<std::string_view, int, int>(item.text, toPixels(item.h * box_.scale), item.align));
        } else if (item.kind == platform::DrawItem::Kind::Sprite && isSvg(item.image)) {
            const int width = toPixels(item.w * box_.scale), height = toPixels(item.h * box_.scale);
            const std::tuple<std::string_view, int, int> key(item.image, width, height);
            noteSize(key);
            svgs_.find(key);
        }
    }
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.lastFrame != frameNumber_; });
    // Only now, so that a picture on show is not forgotten for one that went out of use.
    svgs_.trim();
    rasters_.trim();
    texts_.trim();
    standIns_.trim();
}

void SdlRenderer::cacheArrivedRasters() {
    for (auto& done : arrived_) {
        if (!done.surface) continue;
        if (const auto ahead = ahead_.find(done.key); ahead != ahead_.end()) {
            ahead_.erase(ahead);
            if (keepAsTexture(done.key, done.surface.get())) continue;
        }
        const std::size_t bytes = pixelBytes(done.surface->w, done.surface->h);
        rasters_.insert(done.key, std::move(done.surface), bytes);
    }
}

bool SdlRenderer::drawnIncomplete(const platform::DrawItem& item) const {
    return item.kind == platform::DrawItem::Kind::Sprite &&
           incomplete_.contains(std::tuple<std::string_view, int, int>(
               item.image, toPixels(item.w * box_.scale), toPixels(item.h * box_.scale)));
}

SDL_Texture* SdlRenderer::picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second.get();
    const std::string* bytes = source(path);
    if (!bytes) return nullptr;
    const ImageLibrary& images = rasterWorker_.images();
    SurfacePtr surface(
        images.load ? images.load(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                    : nullptr);
    // Bitmaps are decoded once, so their file bytes are not needed again.
    sources_.erase(path);
    TexturePtr texture = upload(surface.get(), path, images.load ? SDL_GetError() : images.error.c_str());
    if (!texture) return nullptr;
    return pictures_.emplace(path, std::move(texture)).first->second.get();
}

SDL_Texture* SdlRenderer::text(const std::string& text, int pixels, int align) {
    if (TexturePtr* cached = texts_.find(std::tuple<std::string_view, int, int>(text, pixels, align)))
        return cached->get();
    if (!font_) return nullptr;
    SurfacePtr surface = font_->render(text, pixels, align);
    const std::string what = "text \"" + text + "\"";
    TexturePtr texture = upload(surface.get(), what, SDL_GetError());
    if (!texture) return nullptr;
    return texts_.insert({text, pixels, align}, std::move(texture), pixelBytes(surface->w, surface->h)).get();
}

const std::string* SdlRenderer::source(const std::string& path) {
    if (auto it = sources_.find(path); it != sources_.end()) return &it->second;
    auto bytes = resources_.loadText(path);
    if (!bytes) {
        warnOnce(path, "Cannot draw " + path + ": there is no such file");
        return nullptr;
    }
    return &sources_.emplace(path, std::move(*bytes)).first->second;
}

TexturePtr SdlRenderer::upload(SDL_Surface* surface, const std::string& what, const char* decodeError) {
    if (!surface) {
        warnOnce(what, "Cannot draw " + what + ": " + decodeError);
        return nullptr;
    }
    // Textures in the window's own layout are copied without a conversion per pixel, and rasters come from
    // the picture thread in it. Other pictures with their alpha in the top byte are converted as they fill
    // the texture; the rest, bitmaps, are converted first.
    SurfacePtr converted;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            warnOnce(what, "Cannot draw " + what + ": " + SDL_GetError());
            return nullptr;
        }
        surface = converted.get();
    }
    // The picture thread finds a raster's opacity; texts and bitmaps are small or decoded once.
    const Opacity opacity = opacityOf(*surface);
    const bool opaquePicture = opacity == Opacity::Opaque || (opacity == Opacity::Unknown && opaque(surface));
    TexturePtr texture = software_ ? streamingTexture(surface, opaquePicture) : staticTexture(surface);
    if (!texture) {
        warnOnce(what, "Cannot draw " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    if (opaquePicture) SDL_SetTextureUserData(texture.get(), const_cast<char*>(&kOpaque));
    return texture;
}

TexturePtr SdlRenderer::streamingTexture(SDL_Surface* surface, bool opaquePicture) {
    // Streaming, because the software renderer run-length encodes static textures, and a clipped copy of
    // those walks every row above the clip. An opaque picture takes the window's own format where that is
    // ARGB8888 without its alpha, the same bytes: an unblended copy of it is then a copy of rows, where
    // SDL would otherwise convert pixel by pixel.
    const Uint32 format = opaquePicture && windowFormat_ == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                   : SDL_PIXELFORMAT_ARGB8888;
    TexturePtr texture;
    {
        // In the memory that came with the raster, whose pages the picture thread touched already.
        const OfferToSdl offer(arrivedMemory(surface));
        texture.reset(
            SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h));
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const bool filled = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture.get());
    return filled ? std::move(texture) : nullptr;
}

TexturePtr SdlRenderer::staticTexture(SDL_Surface* surface) {
    // An OpenGL renderer's streaming texture keeps a copy of its pixels beside the driver's; a static one,
    // in the picture's own byte order, which the driver takes as it is, holds them once.
    TexturePtr texture(SDL_CreateTexture(renderer_.get(), surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                         surface->w, surface->h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0)
        return nullptr;
    return texture;
}

void SdlRenderer::warnOnce(const std::string& what, const std::string& line) {
    if (warned_.insert(what).second) log_.write(platform::LogLevel::Warning, line);
}

void SdlRenderer::readBack() {
    const SDL_Rect& area = box_.area;
    captured_.reset(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGB888));
    if (!captured_) return;
    if (SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_RGB888, captured_->pixels,
                             captured_->pitch) != 0) {
        warnOnce("frame copy", std::string("Cannot read the frame back: ") + SDL_GetError());
        captured_.reset();
    }
}

}  // namespace sdl2
