// The window renderer drawing offscreen: a shot and a still screen show every picture once it is rasterised.
#include "sdl2/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/file_resource_loader.hpp"
#include "engine/log.hpp"
#include "test_support.hpp"

namespace sdl2 {
namespace {

constexpr Uint8 kClear[] = {13, 13, 26};  // a frame's clear colour as the renderer fills it

platform::DrawItem sprite(const std::string& image, float cx, float cy, float w, float h) {
    platform::DrawItem item;
    item.image = image;
    item.cx = cx;
    item.cy = cy;
    item.w = w;
    item.h = h;
    return item;
}

// The share of a rectangle's pixels that are the clear colour.
double clearShare(SDL_Surface* surface, const SDL_Rect& rect) {
    int clear = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            Uint32 value = 0;
            std::memcpy(&value,
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                            x * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            clear += r == kClear[0] && g == kClear[1] && b == kClear[2];
        }
    }
    return static_cast<double>(clear) / (rect.w * rect.h);
}

class Renderer : public ::testing::Test {
protected:
    Renderer() {
        env.set("SDL_VIDEODRIVER", "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
    }
    ~Renderer() override { SDL_Quit(); }

    ScopedEnvironment env;
    TempFolder folder;
    FileResourceLoader resources{STARFALL_RESOURCE_DIR};
};

// On a tablet's window the backdrop and the sides beside it are more than the texture budget holds alone:
// neither may be forgotten while on show, so every shot, not only the first, shows the sides.
TEST_F(Renderer, EveryShotOfAWideWindowShowsTheBackdropsSides) {
    SdlRenderer renderer(resources, STARFALL_RESOURCE_DIR, 768, 1024, engine::log::silent());
    platform::Frame frame;
    frame.items = {sprite("Sprites/background_1_wide.svg", 270, 480, 1740, 960),
                   sprite("Sprites/background_1.svg", 270, 480, 540, 960)};
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        const auto file = folder.path() / ("shot-" + std::to_string(shot) + ".png");
        renderer.captureNextFrame();
        platform::Frame drawn = frame;
        renderer.present(drawn);
        ASSERT_TRUE(renderer.saveCapturedFrame(file));
        SDL_Surface* picture = IMG_Load(file.c_str());
        ASSERT_NE(picture, nullptr);
        // The margins beside the 576 pixels of the design's width.
        EXPECT_LT(clearShare(picture, {0, 0, 96, 1024}), 0.5);
        EXPECT_LT(clearShare(picture, {672, 0, 96, 1024}), 0.5);
        SDL_FreeSurface(picture);
    }
}

// A still screen asks for more pictures than the picture thread queues at once: those turned away are asked
// for again while on show, and each shows once it is there, with no shot to wait for them.
TEST_F(Renderer, AStillScreenShowsEveryPictureOnceTheyAreRasterised) {
    // The software renderer keeps its pixels, so only the regions that change are drawn again.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlRenderer renderer(resources, STARFALL_RESOURCE_DIR, 540, 960, engine::log::silent());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    platform::Frame frame;
    // One picture at more sizes than the queue holds, each rasterised apart, and asked for before the rest.
    for (int width = 340; width > 260; --width)
        frame.items.push_back(sprite("Sprites/jewel_0.svg", 180, 180, static_cast<float>(width), 261));
    const char* late[] = {"Sprites/cell_0.svg",  "Sprites/cell_1.svg",  "Sprites/jewel_1.svg",
                          "Sprites/jewel_2.svg", "Sprites/jewel_3.svg", "Sprites/jewel_4.svg"};
    std::vector<SDL_Rect> lateAt;
    for (int i = 0; i < 6; ++i) {
        const int x = 90 * i + 45, y = 700;
        frame.items.push_back(sprite(late[i], static_cast<float>(x), y, 70, 70));
        lateAt.push_back({x - 20, y - 20, 40, 40});
    }
    SDL_Surface* window = SDL_GetWindowSurface(renderer.window());
    ASSERT_NE(window, nullptr);
    auto allShown = [&] {
        for (const SDL_Rect& at : lateAt)
            if (clearShare(window, at) > 0.5) return false;
        return true;
    };
    // As the game does, a frame every few milliseconds; a minute is far more than the pictures take.
    const Uint64 giveUp = SDL_GetTicks64() + 60'000;
    do {
        platform::Frame drawn = frame;
        renderer.present(drawn);
        SDL_Delay(5);
    } while (!allShown() && SDL_GetTicks64() < giveUp);
    for (std::size_t i = 0; i < lateAt.size(); ++i) EXPECT_LT(clearShare(window, lateAt[i]), 0.5) << late[i];
}

// Where the output keeps its pixels, an item that moved or grew by less than a pixel, as a draining bar does
// every frame, draws the same pixels: it is not drawn again. A whole pixel's move is.
TEST_F(Renderer, AnItemIsDrawnAgainOnlyWhenItsPixelsChange) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlRenderer renderer(resources, STARFALL_RESOURCE_DIR, 540, 960, engine::log::silent());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_Surface* window = SDL_GetWindowSurface(renderer.window());
    ASSERT_NE(window, nullptr);
    auto& marked = reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) + 300 * window->pitch)[200];
    const Uint32 mark = SDL_MapRGB(window->format, 255, 0, 255);
    auto presentBar = [&](float cx, float w) {
        platform::Frame frame;
        frame.items = {sprite("Sprites/cell_1.svg", cx, 300, w, 120)};
        renderer.present(frame);
    };
    renderer.captureNextFrame();  // drawn with its picture
    presentBar(200.2f, 120);
    ASSERT_NE(marked, mark);
    marked = mark;
    presentBar(200.45f, 120.3f);
    EXPECT_EQ(marked, mark) << "a part of a pixel's move and growth is not drawn";
    presentBar(201.45f, 120.3f);
    EXPECT_NE(marked, mark) << "a whole pixel's move is";
}

}  // namespace
}  // namespace sdl2
