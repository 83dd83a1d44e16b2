#include "scratch_copy.hpp"

#include <algorithm>
#include <cstdint>

namespace sdl2 {
namespace {

// SDL's own rounding of a product of two channels, so a tint matches its tinted copies.
Uint32 times(Uint32 a, Uint32 b) {
    const Uint32 product = a * b;
    return (product + 1 + (product >> 8)) >> 8;
}

// Without branches, so that the compiler tints several pixels at a time. A copy only faded, the commonest,
// leaves the colours as they are (a product with 255 is the channel itself).
void applyTint(Uint32* pixels, int count, const SDL_Color& by) {
    if (by.r == 255 && by.g == 255 && by.b == 255) {
        for (int x = 0; x < count; ++x) {
            const Uint32 pixel = pixels[x];
            pixels[x] = times(pixel >> 24, by.a) << 24 | (pixel & 0xffffffu);
        }
        return;
    }
    for (int x = 0; x < count; ++x) {
        const Uint32 pixel = pixels[x];
        pixels[x] = times(pixel >> 24, by.a) << 24 | times((pixel >> 16) & 0xff, by.r) << 16 |
                    times((pixel >> 8) & 0xff, by.g) << 8 | times(pixel & 0xff, by.b);
    }
}

// The picture's pixel under the middle of a drawn one, counted from the drawn copy's own edge, so that a
// clip that cuts the copy into pieces gives each piece the same pixels.
int sampled(int drawnPixel, int pictureSize, int drawnSize) {
    return static_cast<int>((std::int64_t{2 * drawnPixel + 1} * pictureSize) / (2 * std::int64_t{drawnSize}));
}

}  // namespace

bool ScratchCopy::draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target) {
    SDL_BlendMode blend;
    SDL_Color tint;
    Uint32 format;
    int width = 0, height = 0;
    if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b) != 0 ||
        SDL_GetTextureAlphaMod(texture, &tint.a) != 0 ||
        SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Placed as the software renderer places a copy: its rectangle cut to whole pixels.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    const bool scaled = placed.w != width || placed.h != height;
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if ((!scaled && untinted) || SDL_RectEmpty(&placed)) return false;
    SDL_Rect clip, output{0, 0, 0, 0}, visible;
    SDL_GetRendererOutputSize(renderer, &output.w, &output.h);
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_RectEmpty(&clip)) clip = output;
    if (!SDL_IntersectRect(&clip, &output, &clip) || !SDL_IntersectRect(&placed, &clip, &visible))
        return true;
    if (!band_ || bandWidth_ < visible.w) {
        bandWidth_ = std::max(visible.w, output.w);
        band_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      bandWidth_, kBandHeight));
        if (!band_) return false;
        SDL_SetTextureBlendMode(band_.get(), SDL_BLENDMODE_BLEND);
    }
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(texture, nullptr, &source, &sourcePitch) != 0) return false;
    if (scaled) {
        columns_.resize(static_cast<std::size_t>(visible.w));
        for (int x = 0; x < visible.w; ++x) columns_[x] = sampled(visible.x - placed.x + x, width, placed.w);
    }
    for (int y = visible.y; y < visible.y + visible.h; y += kBandHeight) {
        const int rows = std::min(kBandHeight, visible.y + visible.h - y);
        const SDL_Rect band{0, 0, visible.w, rows}, to{visible.x, y, visible.w, rows};
        void* scratch = nullptr;
        int scratchPitch = 0;
        // Locking a texture that a queued copy reads first draws the queue, so each band is drawn before
        // the next is prepared in the same scratch.
        if (SDL_LockTexture(band_.get(), &band, &scratch, &scratchPitch) != 0) break;
        for (int row = 0; row < rows; ++row) {
            const int drawnRow = y - placed.y + row;
            const int pictureRow = scaled ? sampled(drawnRow, height, placed.h) : drawnRow;
            const auto* from =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source) + pictureRow * sourcePitch);
            auto* into = reinterpret_cast<Uint32*>(static_cast<Uint8*>(scratch) + row * scratchPitch);
            if (scaled) {
                for (int x = 0; x < visible.w; ++x) into[x] = from[columns_[x]];
            } else {
                std::copy_n(from + (visible.x - placed.x), visible.w, into);
            }
            if (!untinted) applyTint(into, visible.w, tint);
        }
        SDL_UnlockTexture(band_.get());
        SDL_RenderCopy(renderer, band_.get(), &band, &to);
    }
    SDL_UnlockTexture(texture);
    return true;
}

bool blendOnto(SDL_Texture* into, SDL_Texture* picture, int x, int y) {
    Uint32 intoFormat = 0, pictureFormat = 0;
    int intoWidth = 0, intoHeight = 0, pictureWidth = 0, pictureHeight = 0;
    if (SDL_QueryTexture(into, &intoFormat, nullptr, &intoWidth, &intoHeight) != 0 ||
        SDL_QueryTexture(picture, &pictureFormat, nullptr, &pictureWidth, &pictureHeight) != 0 ||
        (intoFormat != SDL_PIXELFORMAT_ARGB8888 && intoFormat != SDL_PIXELFORMAT_RGB888) ||
        pictureFormat != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* intoPixels = nullptr;
    void* picturePixels = nullptr;
    int intoPitch = 0, picturePitch = 0;
    if (SDL_LockTexture(into, nullptr, &intoPixels, &intoPitch) != 0) return false;
    if (SDL_LockTexture(picture, nullptr, &picturePixels, &picturePitch) != 0) {
        SDL_UnlockTexture(into);
        return false;
    }
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormatFrom(intoPixels, intoWidth, intoHeight, 32, intoPitch, intoFormat));
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(picturePixels, pictureWidth, pictureHeight, 32,
                                                         picturePitch, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect at{x, y, pictureWidth, pictureHeight};
    const bool blended = target && source &&
                         SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND) == 0 &&
                         SDL_BlitSurface(source.get(), nullptr, target.get(), &at) == 0;
    SDL_UnlockTexture(picture);
    SDL_UnlockTexture(into);
    return blended;
}

}  // namespace sdl2
