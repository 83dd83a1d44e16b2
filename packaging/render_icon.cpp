// Build tool: rasterises the application's SVG icon into the PNG sizes desktops look for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
        if (in) SDL_RWclose(in);
        const std::string out = std::string(argv[2]) + "/starfall-" + argv[i] + ".png";
        if (!picture || IMG_SavePNG(picture, out.c_str()) != 0) {
            std::fprintf(stderr, "render_icon: cannot make %s: %s\n", out.c_str(), SDL_GetError());
            ++failures;
        }
        SDL_FreeSurface(picture);
    }
    return failures == 0 ? 0 : 1;
}
