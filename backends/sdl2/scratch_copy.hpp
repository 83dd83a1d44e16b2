// Drawing with the software renderer's textures as pixels, which they are: a locked one reads back as drawn.
#pragma once

#include <SDL.h>

#include <vector>

namespace sdl2 {

// Blended copies, which SDL's software blitter draws a pixel at a time (and tinted, faded or scaled ones at
// five to ten times that cost): blended here straight into the output's pixels, four at a time; and opaque
// ones, copied row by row.
class ScratchCopy {
public:
    // Draws the texture into target's whole pixels of output, the surface the renderer draws on, within the
    // renderer's clip, under the texture's colour and alpha modulation, scaled to the nearest pixel. False,
    // having drawn nothing, for a copy in another pixel layout, or onto an output of another, or unblended
    // and tinted: the caller draws it as usual. Only for the software renderer.
    bool draw(SDL_Renderer* renderer, SDL_Surface* output, SDL_Texture* texture, const SDL_FRect& target);
    // The same, turned counter-clockwise by degrees about target's centre, each pixel the picture's nearest
    // to it: SDL turns a copy through scratch surfaces it makes and blends for each. False, having drawn
    // nothing, for an unblended copy or one in another pixel layout.
    bool drawTurned(SDL_Renderer* renderer, SDL_Surface* output, SDL_Texture* texture,
                    const SDL_FRect& target, float degrees);

private:
    std::vector<int> columns_;  // the picture's column under each drawn one, for a scaled copy
    std::vector<Uint32> row_;   // a scaled copy's row, sampled
};

// Fills into, a streaming texture of the software renderer, with picture scaled to its size, each pixel the
// one a scaled draw of picture takes; both in one four-byte layout. False, with into unfilled, when either
// cannot be read.
bool scaleInto(SDL_Texture* into, SDL_Texture* picture);

// Blends picture onto into with its corner at x, y of into, with the same pixels ScratchCopy draws; both
// streaming textures of the software renderer in the window's pixel layout, with or without its alpha (an
// opaque picture has none). False when either cannot be read, with into left as it was.
bool blendOnto(SDL_Texture* into, SDL_Texture* picture, int x, int y);

}  // namespace sdl2
