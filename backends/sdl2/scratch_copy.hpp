// Drawing with the software renderer's textures as pixels, which they are: a locked one reads back as drawn.
#pragma once

#include <SDL.h>

#include <vector>

#include "sdl_handles.hpp"

namespace sdl2 {

// The copies SDL's software blitter draws slowly, tinted, faded or scaled, at five to ten times the cost of a
// plain blended copy: blended here straight into the output's pixels, four at a time.
class ScratchCopy {
public:
    // Draws the texture into target's whole pixels of output, the surface the renderer draws on, within the
    // renderer's clip, under the texture's colour and alpha modulation, scaled to the nearest pixel. False,
    // having drawn nothing, for a copy that is unblended, or unscaled and untinted, or in another pixel
    // layout, or onto an output of another: the caller draws it as usual. Only for the software renderer.
    bool draw(SDL_Renderer* renderer, SDL_Surface* output, SDL_Texture* texture, const SDL_FRect& target);

private:
    std::vector<int> columns_;  // the picture's column under each drawn one, for a scaled copy
    std::vector<Uint32> row_;   // a scaled copy's row, sampled
};

// Blends picture onto into with its corner at x, y of into, as the renderer would draw it there; both
// streaming textures of the software renderer in the window's pixel layout, with or without its alpha (an
// opaque picture has none). False when either cannot be
// read, with into left as it was.
bool blendOnto(SDL_Texture* into, SDL_Texture* picture, int x, int y);

}  // namespace sdl2
