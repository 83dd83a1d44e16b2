// The least an SDL2 program costs here: a 540x960 window presenting at 60 fps, optionally drawing 63 sprites.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960, kSprite = 64, kColumns = 7, kRows = 9;

// A round, soft-edged sprite in the window's own format, as a game's jewel would be.
SDL_Texture* makeSprite(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < kSprite; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSprite; ++x) {
            const int dx = x - kSprite / 2, dy = y - kSprite / 2, d2 = dx * dx + dy * dy;
            const Uint32 alpha = d2 < 28 * 28 ? 255 : d2 < 32 * 32 ? 128 : 0;
            row[x] = alpha << 24 | static_cast<Uint32>(64 + 3 * x) << 16 |
                     static_cast<Uint32>(64 + 2 * y) << 8 | 200;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    bool sprites = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sprites") == 0) {
            sprites = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::stol(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: floor [--sprites] [--frames N]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* sprite = renderer && sprites ? makeSprite(renderer) : nullptr;
    if (!renderer || (sprites && !sprite)) {
        std::fprintf(stderr, "floor: cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    const double period = 1.0 / 60;
    const auto start = std::chrono::steady_clock::now();
    bool running = true;
    for (long frame = 0; running && frame != frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 12, 12, 26, 255);
        SDL_RenderClear(renderer);
        if (sprite) {
            // The sprites move a pixel a frame, so every frame is a new picture to draw.
            const int shift = static_cast<int>(frame % 8);
            for (int y = 0; y < kRows; ++y) {
                for (int x = 0; x < kColumns; ++x) {
                    const SDL_Rect at{14 + x * 74 + shift, 140 + y * 74, kSprite, kSprite};
                    SDL_RenderCopy(renderer, sprite, nullptr, &at);
                }
            }
        }
        SDL_RenderPresent(renderer);
        if (frame == 0) {
            std::printf("first frame shown\n");
            std::fflush(stdout);
        }
        const auto due = start + std::chrono::duration<double>(period * static_cast<double>(frame + 1));
        const auto wait = std::chrono::duration<double>(due - std::chrono::steady_clock::now()).count();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    if (sprite) SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
