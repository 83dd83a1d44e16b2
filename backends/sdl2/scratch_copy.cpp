// Blends the software renderer's textures into its output with our own loop, and plates into a backdrop with
// the same one.
#include "scratch_copy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace sdl2 {
namespace {

// x / 255 for x up to 255 * 255, as SDL rounds a product of two channels.
Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

#ifdef __SSE2__
// Blends whole groups of four pixels, as many as count holds, and gives how many it blended. Most of a sprite
// is wholly covered or wholly clear: four such pixels are copied or left as they are, which is what the blend
// gives them.
template <bool Tinted>
int blendFours(Uint32* into, const Uint32* from, int count, const SDL_Color& tint) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i by = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const auto divide = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    // Two pixels in 16-bit lanes: the blended pair.
    const auto pair = [&](__m128i source, __m128i output) {
        if constexpr (Tinted) source = divide(_mm_mullo_epi16(source, by));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
        // The source's own alpha counts once, not squared.
        source = _mm_or_si128(source, alphaLanes);
        return divide(_mm_add_epi16(_mm_mullo_epi16(source, alpha),
                                    _mm_mullo_epi16(output, _mm_sub_epi16(full, alpha))));
    };
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i alpha = _mm_and_si128(source, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
        if (!Tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphas)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), source);
            continue;
        }
        const __m128i output = _mm_loadu_si128(reinterpret_cast<const __m128i*>(into + x));
        const __m128i low = pair(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(output, zero));
        const __m128i high = pair(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(output, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), _mm_packus_epi16(low, high));
    }
    return x;
}

#ifdef __x86_64__
// The same eight pixels at a time, where the processor has AVX2: the same arithmetic on twice the lanes.
#define STARFALL_AVX2 __attribute__((target("avx2"), always_inline)) inline

STARFALL_AVX2 __m256i divide255(__m256i v) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

template <bool Tinted>
STARFALL_AVX2 __m256i blendPairs(__m256i source, __m256i output, __m256i by) {
    if constexpr (Tinted) source = divide255(_mm256_mullo_epi16(source, by));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xff), 0xff);
    source =
        _mm256_or_si256(source, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    return divide255(
        _mm256_add_epi16(_mm256_mullo_epi16(source, alpha),
                         _mm256_mullo_epi16(output, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
}

template <bool Tinted>
__attribute__((target("avx2"))) int blendEights(Uint32* into, const Uint32* from, int count,
                                                const SDL_Color& tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i by = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b,
                                        tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i alpha = _mm256_and_si256(source, alphas);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (!Tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphas)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + x), source);
            continue;
        }
        const __m256i output = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(into + x));
        // Within each half, as the unpacking and packing of 256-bit lanes go.
        const __m256i low =
            blendPairs<Tinted>(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(output, zero), by);
        const __m256i high =
            blendPairs<Tinted>(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(output, zero), by);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + x), _mm256_packus_epi16(low, high));
    }
    return x;
}
#undef STARFALL_AVX2

const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif
#endif

// Blends count pixels of from onto into: each channel becomes (source * a + output * (255 - a)) / 255, with a
// the source's alpha and the source's channels under the tint, and the output's alpha a + its own * (255 -
// a) / 255, as SDL blends. The groups of pixels blended together give each pixel what it gives alone.
void blendRow(Uint32* into, const Uint32* from, int count, const SDL_Color& tint) {
    int x = 0;
#ifdef __SSE2__
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
#ifdef __x86_64__
    if (kAvx2)
        x = tinted ? blendEights<true>(into, from, count, tint) : blendEights<false>(into, from, count, tint);
#endif
    x += tinted ? blendFours<true>(into + x, from + x, count - x, tint)
                : blendFours<false>(into + x, from + x, count - x, tint);
#endif
    for (; x < count; ++x) {
        const Uint32 s = from[x], d = into[x];
        const Uint32 a = div255((s >> 24) * tint.a);
        const auto channel = [&](int shift, Uint32 by) {
            const Uint32 source = div255(((s >> shift) & 0xff) * by);
            return div255(source * a + ((d >> shift) & 0xff) * (255 - a)) << shift;
        };
        into[x] = (a + div255((d >> 24) * (255 - a))) << 24 | channel(16, tint.r) | channel(8, tint.g) |
                  channel(0, tint.b);
    }
}

// The picture's pixel under the middle of a drawn one, counted from the drawn copy's own edge, so that a
// clip that cuts the copy into pieces gives each piece the same pixels.
int sampled(int drawnPixel, int pictureSize, int drawnSize) {
    return static_cast<int>((std::int64_t{2 * drawnPixel + 1} * pictureSize) / (2 * std::int64_t{drawnSize}));
}

// The pixels of drawn that fall within the output and the renderer's clip; false when there are none.
bool visibleWithin(SDL_Renderer* renderer, const SDL_Surface& output, const SDL_Rect& drawn,
                   SDL_Rect& visible) {
    SDL_Rect clip, area{0, 0, output.w, output.h};
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_RectEmpty(&clip)) clip = area;
    return SDL_IntersectRect(&clip, &area, &clip) && SDL_IntersectRect(&drawn, &clip, &visible);
}

// Locks the texture to read and the output to write; false, with neither locked, when either cannot be.
bool lockBoth(SDL_Texture* texture, SDL_Surface* output, void*& source, int& sourcePitch) {
    if (SDL_LockTexture(texture, nullptr, &source, &sourcePitch) != 0) return false;
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    return true;
}

// Locks into to write and picture to read, both streaming textures; false, with neither locked, when either
// cannot be.
bool lockPair(SDL_Texture* into, void*& intoPixels, int& intoPitch, SDL_Texture* picture,
              void*& picturePixels, int& picturePitch) {
    if (SDL_LockTexture(into, nullptr, &intoPixels, &intoPitch) != 0) return false;
    if (SDL_LockTexture(picture, nullptr, &picturePixels, &picturePitch) != 0) {
        SDL_UnlockTexture(into);
        return false;
    }
    return true;
}

}  // namespace

bool ScratchCopy::draw(SDL_Renderer* renderer, SDL_Surface* output, SDL_Texture* texture,
                       const SDL_FRect& target) {
    SDL_BlendMode blend;
    SDL_Color tint;
    Uint32 format;
    int width = 0, height = 0;
    if (!output ||
        (output->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         output->format->format != SDL_PIXELFORMAT_RGB888) ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE) ||
        SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b) != 0 ||
        SDL_GetTextureAlphaMod(texture, &tint.a) != 0 ||
        SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0)
        return false;
    // Placed as the software renderer places a copy: its rectangle cut to whole pixels.
    const SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                          static_cast<int>(target.h)};
    const bool scaled = placed.w != width || placed.h != height;
    // An unblended copy is a copy of rows where it needs no conversion. SDL copies them with stores that
    // bypass the cache, so the blended copies over them would read them back from memory.
    const bool rows = blend == SDL_BLENDMODE_NONE;
    if (rows && (format != output->format->format || tint.r != 255 || tint.g != 255 || tint.b != 255))
        return false;
    if ((!rows && format != SDL_PIXELFORMAT_ARGB8888) || SDL_RectEmpty(&placed)) return false;
    SDL_Rect visible;
    if (!visibleWithin(renderer, *output, placed, visible)) return true;
    void* source = nullptr;
    int sourcePitch = 0;
    if (!lockBoth(texture, output, source, sourcePitch)) return false;
    if (scaled) {
        columns_.resize(static_cast<std::size_t>(visible.w));
        row_.resize(static_cast<std::size_t>(visible.w));
        for (int x = 0; x < visible.w; ++x) columns_[x] = sampled(visible.x - placed.x + x, width, placed.w);
    }
    // What the renderer has queued lands first.
    SDL_RenderFlush(renderer);
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const int drawnRow = y - placed.y;
        const int pictureRow = scaled ? sampled(drawnRow, height, placed.h) : drawnRow;
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source) + pictureRow * sourcePitch);
        auto* into =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(output->pixels) + y * output->pitch) + visible.x;
        if (scaled) {
            for (int x = 0; x < visible.w; ++x) row_[x] = from[columns_[x]];
            from = row_.data();
        } else {
            from += visible.x - placed.x;
        }
        if (rows) {
            std::memcpy(into, from, static_cast<std::size_t>(visible.w) * sizeof(Uint32));
        } else {
            blendRow(into, from, visible.w, tint);
        }
    }
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
    SDL_UnlockTexture(texture);
    return true;
}

bool ScratchCopy::drawTurned(SDL_Renderer* renderer, SDL_Surface* output, SDL_Texture* texture,
                             const SDL_FRect& target, float degrees) {
    SDL_BlendMode blend;
    SDL_Color tint;
    Uint32 format;
    int width = 0, height = 0;
    if (!output ||
        (output->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         output->format->format != SDL_PIXELFORMAT_RGB888) ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b) != 0 ||
        SDL_GetTextureAlphaMod(texture, &tint.a) != 0 ||
        SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || target.w <= 0 || target.h <= 0)
        return false;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float cx = target.x + target.w / 2, cy = target.y + target.h / 2;
    const float halfWidth = std::abs(target.w / 2 * cosine) + std::abs(target.h / 2 * sine),
                halfHeight = std::abs(target.w / 2 * sine) + std::abs(target.h / 2 * cosine);
    const int left = static_cast<int>(std::floor(cx - halfWidth)),
              top = static_cast<int>(std::floor(cy - halfHeight));
    const SDL_Rect box{left, top, static_cast<int>(std::ceil(cx + halfWidth)) - left,
                       static_cast<int>(std::ceil(cy + halfHeight)) - top};
    SDL_Rect visible;
    if (!visibleWithin(renderer, *output, box, visible)) return true;
    void* source = nullptr;
    int sourcePitch = 0;
    if (!lockBoth(texture, output, source, sourcePitch)) return false;
    SDL_RenderFlush(renderer);
    row_.resize(static_cast<std::size_t>(visible.w));
    // The picture's pixel under the middle of each drawn one, turned back about the copy's centre, in fixed
    // point with sixteen bits of fraction: a whole number of steps from the output's left edge, so that every
    // piece a clip cuts gives each pixel the same one.
    constexpr double kOne = 65536;
    const double toColumn = width / static_cast<double>(target.w),
                 toRow = height / static_cast<double>(target.h);
    const auto fixed = [](double value) { return static_cast<std::int64_t>(std::llround(value * kOne)); };
    const std::int64_t columnStep = fixed(cosine * toColumn), rowStep = fixed(sine * toRow);
    const std::int64_t columns = std::int64_t{width} << 16, rowsHigh = std::int64_t{height} << 16;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        const double dy = y + 0.5 - cy, dx = 0.5 - cx;
        std::int64_t u = fixed((dx * cosine - dy * sine + target.w / 2.0) * toColumn) +
                         visible.x * columnStep,
                     v = fixed((dx * sine + dy * cosine + target.h / 2.0) * toRow) + visible.x * rowStep;
        for (int x = 0; x < visible.w; ++x, u += columnStep, v += rowStep)
            row_[x] = u >= 0 && v >= 0 && u < columns && v < rowsHigh
                          ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source) +
                                                            (v >> 16) * sourcePitch)[u >> 16]
                          : 0;
        auto* into =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(output->pixels) + y * output->pitch) + visible.x;
        blendRow(into, row_.data(), visible.w, tint);
    }
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
    SDL_UnlockTexture(texture);
    return true;
}

bool scaleInto(SDL_Texture* into, SDL_Texture* picture) {
    int width = 0, height = 0, pictureWidth = 0, pictureHeight = 0;
    if (SDL_QueryTexture(into, nullptr, nullptr, &width, &height) != 0 ||
        SDL_QueryTexture(picture, nullptr, nullptr, &pictureWidth, &pictureHeight) != 0)
        return false;
    void* intoPixels = nullptr;
    void* picturePixels = nullptr;
    int intoPitch = 0, picturePitch = 0;
    if (!lockPair(into, intoPixels, intoPitch, picture, picturePixels, picturePitch)) return false;
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns[x] = sampled(x, pictureWidth, width);
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picturePixels) +
                                                           sampled(y, pictureHeight, height) * picturePitch);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(intoPixels) + y * intoPitch);
        for (int x = 0; x < width; ++x) row[x] = from[columns[x]];
    }
    SDL_UnlockTexture(picture);
    SDL_UnlockTexture(into);
    return true;
}

bool blendOnto(SDL_Texture* into, SDL_Texture* picture, int x, int y) {
    Uint32 intoFormat = 0, pictureFormat = 0;
    int intoWidth = 0, intoHeight = 0, pictureWidth = 0, pictureHeight = 0;
    if (SDL_QueryTexture(into, &intoFormat, nullptr, &intoWidth, &intoHeight) != 0 ||
        SDL_QueryTexture(picture, &pictureFormat, nullptr, &pictureWidth, &pictureHeight) != 0 ||
        (intoFormat != SDL_PIXELFORMAT_ARGB8888 && intoFormat != SDL_PIXELFORMAT_RGB888) ||
        (pictureFormat != SDL_PIXELFORMAT_ARGB8888 && pictureFormat != SDL_PIXELFORMAT_RGB888))
        return false;
    const SDL_Rect whole{0, 0, intoWidth, intoHeight}, placed{x, y, pictureWidth, pictureHeight};
    SDL_Rect within;
    if (!SDL_IntersectRect(&whole, &placed, &within)) return true;
    void* intoPixels = nullptr;
    void* picturePixels = nullptr;
    int intoPitch = 0, picturePitch = 0;
    if (!lockPair(into, intoPixels, intoPitch, picture, picturePixels, picturePitch)) return false;
    // The same blend as a drawn copy's, so that a folded plate shows the pixels it showed drawn.
    const SDL_Color untinted{255, 255, 255, 255};
    for (int row = within.y; row < within.y + within.h; ++row) {
        auto* target =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(intoPixels) + row * intoPitch) + within.x;
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picturePixels) +
                                                             (row - y) * picturePitch) +
                             (within.x - x);
        if (pictureFormat == SDL_PIXELFORMAT_RGB888) {
            // Without an alpha channel the top byte is anything; the picture covers what it is laid on.
            for (int column = 0; column < within.w; ++column) target[column] = source[column] | 0xff000000u;
        } else {
            blendRow(target, source, within.w, untinted);
        }
    }
    SDL_UnlockTexture(picture);
    SDL_UnlockTexture(into);
    return true;
}

}  // namespace sdl2
