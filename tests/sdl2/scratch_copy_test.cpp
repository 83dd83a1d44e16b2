// Copies drawn by our own blending: the pixels SDL's own blitter gives, the same pixels whichever clip cuts
// the copy into pieces, and the same again where a plate is folded into a backdrop or a picture scaled into a
// texture of the size drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sdl2/scratch_copy.hpp"
#include "sdl2/sdl_handles.hpp"

namespace sdl2 {
namespace {

// Draws the same thing by two routes on canvases that start with identical pixels, then compares
// all their pixels. Blended copies may differ from SDL's by a small rounding error, but two routes
// through our own code must agree exactly. Tint and blend mode stay on a canvas's texture and the
// clip on its renderer until changed, so tests set them before drawing and use fresh canvases
// where earlier drawing would show.
constexpr int kWidth = 96, kHeight = 64;

// A software renderer over a patterned surface, and a picture with clear, translucent and opaque pixels: rows
// wholly opaque and wholly clear, as most of a sprite is, and the rest of every alpha.
struct Canvas {
    // The order of these members matters: the renderer draws into the surface and the texture
    // belongs to the renderer, so they are made in this order and destroyed in reverse.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    TexturePtr picture{
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 30)};

    Canvas() {
        // Red follows the column and green the row, so a copy that lands a pixel off shows. The
        // largest values, 190 and 189, still fit a byte.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                at(x, y) = 0xff000000u | Uint32(x * 2) << 16 | Uint32(y * 3) << 8 | 0x40;
        std::vector<Uint32> pixels(40 * 30);
        // Rows 0 to 3 are opaque, 4 to 7 clear, and from row 8 the alpha changes with each pixel:
        // 24 at the start of row 8, 31 beside it. Tests below rely on the first row being opaque.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[y * 40 + x] = Uint32(y < 4   ? 255
                                            : y < 8 ? 0
                                                    : (x * 7 + y * 3) % 256)
                                         << 24 |
                                     Uint32(x * 6) << 16 | Uint32(y * 8) << 8 | 0x90;
        SDL_UpdateTexture(picture.get(), nullptr, pixels.data(), 40 * 4);
        SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    }
    Uint32& at(int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
    std::vector<Uint32> pixels() {
        // SDL may hold back render commands in a batch; without the flush the surface could be
        // read before the copies reach it.
        SDL_RenderFlush(renderer.get());
        std::vector<Uint32> all;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) all.push_back(at(x, y));
        return all;
    }
    // SDL keeps the alpha factor apart from the colour factors, so one colour takes two calls.
    void tint(SDL_Color colour) {
        SDL_SetTextureColorMod(picture.get(), colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(picture.get(), colour.a);
    }
    void clip(const SDL_Rect* area) { SDL_RenderSetClipRect(renderer.get(), area); }
};

// Compares the four bytes of each pixel apart, alpha included: 0x40 against 0x42 gives 2. Channels
// are made int first, as an unsigned difference would wrap below zero. The second list must be at
// least as long as the first.
int largestChannelDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
    return most;
}

struct Case {
    const char* name;
    SDL_Color tint;
    // In floats, so that a corner can lie between pixels; a size of 40 by 30 is the picture's own
    // and means no scaling.
    SDL_FRect target;
    SDL_Rect clip;
};

TEST(ScratchCopy, AnUnscaledCopyShowsWhatSdlDraws) {
    const Case cases[] = {
        {"plain", {255, 255, 255, 255}, {10, 8, 40, 30}, {0, 0, kWidth, kHeight}},
        {"plain, at an odd corner", {255, 255, 255, 255}, {13.5f, 9, 40, 30}, {0, 0, kWidth, kHeight}},
        {"faded", {255, 255, 255, 128}, {10, 8, 40, 30}, {0, 0, kWidth, kHeight}},
        {"tinted", {200, 120, 40, 255}, {10, 8, 40, 30}, {0, 0, kWidth, kHeight}},
        {"tinted and faded, at a fractional corner",
         {90, 250, 180, 60},
         {30.7f, 20.4f, 40, 30},
         {0, 0, kWidth, kHeight}},
        {"off the top left", {255, 255, 255, 200}, {-12.5f, -7.25f, 40, 30}, {0, 0, kWidth, kHeight}},
        {"cut by a clip", {255, 0, 255, 180}, {10, 8, 40, 30}, {20, 12, 15, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas sdl, scratch;
        // The copy is passed neither tint nor clip, so both canvases get them through SDL's own
        // state, where SDL's copy finds them too.
        for (Canvas* canvas : {&sdl, &scratch}) {
            canvas->tint(c.tint);
            canvas->clip(&c.clip);
        }
        SDL_RenderCopyF(sdl.renderer.get(), sdl.picture.get(), nullptr, &c.target);
        ScratchCopy copy;
        ASSERT_TRUE(
            copy.draw(scratch.renderer.get(), scratch.surface.get(), scratch.picture.get(), c.target));
        // Blending rounds a little differently from SDL's.
        EXPECT_LE(largestChannelDifference(sdl.pixels(), scratch.pixels()), 2);
    }
}

TEST(ScratchCopy, AScaledCopyDrawsTheSamePixelsWholeOrInClippedPieces) {
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 200, 100, 150}}) {
        const SDL_FRect target{7.6f, 5.2f, 61, 47};
        Canvas whole, pieces;
        whole.tint(tint);
        pieces.tint(tint);
        // One object for each route, so that nothing kept from the whole copy can help the pieces.
        ScratchCopy copy, copyInPieces;
        ASSERT_TRUE(copy.draw(whole.renderer.get(), whole.surface.get(), whole.picture.get(), target));
        // The three clips tile the canvas with no gap or overlap: 30 + 66 columns, 25 + 39 rows.
        // An overlap would blend its pixels twice and fail the comparison.
        for (const SDL_Rect piece :
             {SDL_Rect{0, 0, 30, kHeight}, SDL_Rect{30, 0, 66, 25}, SDL_Rect{30, 25, 66, 39}}) {
            pieces.clip(&piece);
            ASSERT_TRUE(
                copyInPieces.draw(pieces.renderer.get(), pieces.surface.get(), pieces.picture.get(), target));
        }
        EXPECT_EQ(whole.pixels(), pieces.pixels());
        // The whole pixels the target covers, and no others.
        const std::vector<Uint32> drawn = whole.pixels();
        Canvas untouched;
        const std::vector<Uint32> before = untouched.pixels();
        // The corner (7.6, 5.2) is cut down to (7, 5), and 61 columns from there end at 67. So
        // column 7 and row 5 are drawn, while column 6, row 4 and column 68 keep the pattern. The
        // rows probed fall in the picture's opaque top, where a drawn pixel clearly differs.
        EXPECT_NE(drawn[5 * kWidth + 7], before[5 * kWidth + 7]);
        EXPECT_EQ(drawn[5 * kWidth + 6], before[5 * kWidth + 6]);
        EXPECT_EQ(drawn[4 * kWidth + 7], before[4 * kWidth + 7]);
        EXPECT_EQ(drawn[6 * kWidth + 68], before[6 * kWidth + 68]);
        EXPECT_NE(drawn[6 * kWidth + 67], before[6 * kWidth + 67]);
    }
}

TEST(ScratchCopy, APictureScaledIntoATextureOfTheSizeDrawsAsItsScaledCopyDoes) {
    // From a picture of 40 by 30, the first size enlarges both ways, the second shrinks both ways,
    // and the third widens while it flattens. Whole numbers let a texture have exactly the size
    // drawn.
    for (const SDL_FRect target :
         {SDL_FRect{7, 5, 61, 47}, SDL_FRect{12, 9, 33, 22}, SDL_FRect{3, 2, 46, 26}}) {
        Canvas scaled, standIn;
        ScratchCopy copy;
        ASSERT_TRUE(copy.draw(scaled.renderer.get(), scaled.surface.get(), scaled.picture.get(), target));
        const TexturePtr sized(SDL_CreateTexture(standIn.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, int(target.w), int(target.h)));
        ASSERT_TRUE(scaleInto(sized.get(), standIn.picture.get()));
        // The blend mode belongs to the texture, so the new one is given the picture's own.
        SDL_SetTextureBlendMode(sized.get(), SDL_BLENDMODE_BLEND);
        // Texture and target are now the same size, so this copy scales nothing and the scaling
        // has all been done by scaleInto.
        ASSERT_TRUE(copy.draw(standIn.renderer.get(), standIn.surface.get(), sized.get(), target));
        EXPECT_EQ(scaled.pixels(), standIn.pixels());
    }
}

TEST(ScratchCopy, CopiesAnUnblendedCopysRowsAndLeavesTintedOnesAndOtherLayoutsToSdl) {
    const SDL_FRect target{10.5f, 8, 40, 30};
    Canvas sdl, rows;
    // Without blending, source pixels replace those below, alpha included. Nothing is rounded, so
    // the result must equal SDL's exactly.
    for (Canvas* canvas : {&sdl, &rows}) SDL_SetTextureBlendMode(canvas->picture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl.renderer.get(), sdl.picture.get(), nullptr, &target);
    ScratchCopy copy;
    ASSERT_TRUE(copy.draw(rows.renderer.get(), rows.surface.get(), rows.picture.get(), target));
    EXPECT_EQ(sdl.pixels(), rows.pixels());

    Canvas canvas;
    SDL_SetTextureBlendMode(canvas.picture.get(), SDL_BLENDMODE_NONE);
    // Red alone below 255 is enough to make it a tinted copy, which is refused when unblended.
    canvas.tint({200, 255, 255, 255});
    EXPECT_FALSE(copy.draw(canvas.renderer.get(), canvas.surface.get(), canvas.picture.get(), target));
    // Blending is put back so that only the surface's layout can cause the next refusal: a tinted
    // copy that blends is one that draw accepts.
    SDL_SetTextureBlendMode(canvas.picture.get(), SDL_BLENDMODE_BLEND);
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(copy.draw(canvas.renderer.get(), other.get(), canvas.picture.get(), target));
}

TEST(ScratchCopy, ATurnedCopyDrawsTheSamePixelsWholeOrInClippedPiecesAndAQuarterTurnTurnsThePicture) {
    const SDL_FRect target{28, 17, 40, 30};
    Canvas whole, pieces;
    ScratchCopy copy, copyInPieces;
    ASSERT_TRUE(copy.drawTurned(whole.renderer.get(), whole.surface.get(), whole.picture.get(), target, 17));
    // Both seams, at column 47 and row 30, run through the turned picture, whose centre is (48,
    // 32), so each piece has to continue the rotation its neighbour began.
    for (const SDL_Rect piece :
         {SDL_Rect{0, 0, 47, kHeight}, SDL_Rect{47, 0, 49, 30}, SDL_Rect{47, 30, 49, 34}}) {
        pieces.clip(&piece);
        ASSERT_TRUE(copyInPieces.drawTurned(pieces.renderer.get(), pieces.surface.get(), pieces.picture.get(),
                                            target, 17));
    }
    EXPECT_EQ(whole.pixels(), pieces.pixels());

    // A quarter turn counter-clockwise about the centre (48, 32): the 30 rows of the picture become columns
    // 33 to 62, its first row (opaque) the leftmost, read from the bottom up.
    Canvas turned;
    SDL_SetTextureBlendMode(turned.picture.get(), SDL_BLENDMODE_BLEND);
    ASSERT_TRUE(
        copy.drawTurned(turned.renderer.get(), turned.surface.get(), turned.picture.get(), target, 90));
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(turned.picture.get(), nullptr, &pixels, &pitch), 0);
    const auto picture = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x];
    };
    // Both samples come from the opaque first row, so blending leaves their values as they are and
    // they can be compared exactly.
    const Uint32 topRight = picture(39, 0), topLeft = picture(0, 0);
    SDL_UnlockTexture(turned.picture.get());
    const std::vector<Uint32> drawn = turned.pixels();
    // The picture's 40 columns become rows 12 to 51, 20 to each side of the centre row 32. Its
    // right end comes out on top and its left end at the bottom.
    EXPECT_EQ(drawn[12 * kWidth + 33], topRight);
    EXPECT_EQ(drawn[51 * kWidth + 33], topLeft);
}

TEST(ScratchCopy, APlateFoldedIntoABackdropShowsWhatItsCopyDrawnThereShows) {
    // The first corner keeps the plate inside. The second runs off the left and bottom (40 + 30 is
    // past 64), the third off the right and top (70 + 40 is past 96), so every edge cuts the plate
    // once.
    for (const SDL_Point corner : {SDL_Point{10, 8}, SDL_Point{-6, 40}, SDL_Point{70, -3}}) {
        SCOPED_TRACE(testing::Message() << "at " << corner.x << ", " << corner.y);
        Canvas drawn;
        ScratchCopy copy;
        const SDL_FRect target{float(corner.x), float(corner.y), 40, 30};
        ASSERT_TRUE(copy.draw(drawn.renderer.get(), drawn.surface.get(), drawn.picture.get(), target));
        // The backdrop: a texture holding the canvas's pattern.
        Canvas folded;
        TexturePtr backdrop(SDL_CreateTexture(folded.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
        // Nothing has been drawn on this canvas, so its pixels are the bare pattern that the other
        // canvas had before its copy.
        const std::vector<Uint32> pattern = folded.pixels();
        SDL_UpdateTexture(backdrop.get(), nullptr, pattern.data(), kWidth * 4);
        ASSERT_TRUE(blendOnto(backdrop.get(), folded.picture.get(), corner.x, corner.y));
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(backdrop.get(), nullptr, &pixels, &pitch), 0);
        std::vector<Uint32> result;
        // Read row by row through the pitch, which a locked texture may set wider than its pixels
        // need.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                result.push_back(
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x]);
        SDL_UnlockTexture(backdrop.get());
        // Equal to the last bit: folding has to round as the drawn copy does, or a plate would
        // change slightly once it is part of the backdrop.
        EXPECT_EQ(result, drawn.pixels());
    }
}

}  // namespace
}  // namespace sdl2
