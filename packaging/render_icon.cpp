// Build tool: rasterises the SVG icon into the PNG sizes that desktops and web app manifests look for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SDL_Surface* render(const char* svg, int size) {
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    return picture;
}

// A phone crops a maskable icon to a shape of its own, keeping at least the middle 80 %: the icon is drawn
// within that, on a plate of background that fills the rest.
SDL_Surface* maskable(const char* svg, int size, Uint32 background) {
    const int inner = size * 4 / 5;
    SDL_Surface* icon = render(svg, inner);
    SDL_Surface* plate =
        icon ? SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (plate) {
        SDL_FillRect(
            plate, nullptr,
            SDL_MapRGB(plate->format, background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF));
        SDL_Rect at{(size - inner) / 2, (size - inner) / 2, inner, inner};
        SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(icon, nullptr, plate, &at);
    }
    SDL_FreeSurface(icon);
    return plate;
}

}  // namespace

int main(int argc, char** argv) {
    const bool plated = argc > 4 && std::strcmp(argv[3], "--maskable") == 0;
    const int first = plated ? 5 : 3;
    if (argc <= first) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTPUT_FOLDER [--maskable RRGGBB] SIZE...\n");
        return 2;
    }
    const Uint32 background = plated ? static_cast<Uint32>(std::strtoul(argv[4], nullptr, 16)) : 0;
    int failures = 0;
    for (int i = first; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_Surface* picture = plated ? maskable(argv[1], size, background) : render(argv[1], size);
        const std::string out =
            std::string(argv[2]) + (plated ? "/starfall-maskable-" : "/starfall-") + argv[i] + ".png";
        if (!picture || IMG_SavePNG(picture, out.c_str()) != 0) {
            std::fprintf(stderr, "render_icon: cannot make %s: %s\n", out.c_str(), SDL_GetError());
            ++failures;
        }
        SDL_FreeSurface(picture);
    }
    return failures == 0 ? 0 : 1;
}
