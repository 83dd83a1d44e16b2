// The least an SDL2 program costs here: a window (540x960 unless told) presenting at 60 fps, optionally drawing 63
// 64-pixel sprites, or with --scaled sprites as large as a board scaled to the window's height.
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kDesignHeight = 960, kSprite = 64, kColumns = 7, kRows = 9;

// A round, soft-edged sprite in the window's own format, as a game's jewel would be.
SDL_Texture* makeSprite(SDL_Renderer* renderer, int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2, dy = y - size / 2, d2 = dx * dx + dy * dy;
            const int inner = size * 7 / 16, outer = size / 2;
            const Uint32 alpha = d2 < inner * inner ? 255 : d2 < outer * outer ? 128 : 0;
            row[x] = alpha << 24 | static_cast<Uint32>(64 + 191 * x / size) << 16 |
                     static_cast<Uint32>(64 + 127 * y / size) << 8 | 200;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

int usage() {
    std::fprintf(stderr, "usage: floor [--sprites [--scaled]] [--frames N] [--window WxH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool sprites = false, scaled = false;
    long frames = -1;
    int width = 540, height = kDesignHeight;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sprites") == 0) {
            sprites = true;
        } else if (std::strcmp(argv[i], "--scaled") == 0) {
            scaled = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::stol(argv[++i]);
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return usage();
        } else {
            return usage();
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    const double scale = scaled ? static_cast<double>(height) / kDesignHeight : 1.0;
    const int size = static_cast<int>(kSprite * scale), pitch = static_cast<int>(74 * scale);
    SDL_Texture* sprite = renderer && sprites ? makeSprite(renderer, size) : nullptr;
    if (!renderer || (sprites && !sprite)) {
        std::fprintf(stderr, "floor: cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    // The renderer SDL picks unless told, as the game's does: the one a player gets.
    if (SDL_GetRendererInfo(renderer, &info) == 0) std::printf("renderer %s\n", info.name);
    // The game leaves an OpenGL driver that draws on the processor for the software renderer.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (std::string_view(info.name).starts_with("opengl") && getString && getString(GL_RENDERER))
        std::printf("driver %s\n", reinterpret_cast<const char*>(getString(GL_RENDERER)));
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
                    const SDL_Rect at{(width - kColumns * pitch) / 2 + x * pitch + shift,
                                      static_cast<int>(140 * scale) + y * pitch, size, size};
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
