// Texture memory handed to SDL with its pages touched: the texture it was made for is made in it, and nothing
// else takes it, during the offer or after.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdl2/sdl_handles.hpp"
#include "sdl2/warm_memory.hpp"

namespace sdl2 {
namespace {

constexpr int kWidth = 600, kHeight = 500;

struct SoftwareRenderer : ::testing::Test {
    SoftwareRenderer() { allocateSdlMemoryHere(); }
    SurfacePtr output{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(output.get())};

    TexturePtr texture(int width, int height, WarmBlock* offered) {
        const OfferToSdl offer(offered);
        return TexturePtr(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height));
    }
};

TEST_F(SoftwareRenderer, TheTextureABlockWasMadeForIsMadeInIt) {
    WarmBlock block = warmBlock(std::size_t{4} * kWidth * kHeight);
    ASSERT_TRUE(block.memory);
    const auto start = reinterpret_cast<std::uintptr_t>(block.memory.get());
    const std::size_t bytes = block.bytes;

    const TexturePtr made = texture(kWidth, kHeight, &block);
    ASSERT_TRUE(made);
    EXPECT_FALSE(block.memory);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(made.get(), nullptr, &pixels, &pitch), 0);
    const auto first = reinterpret_cast<std::uintptr_t>(pixels);
    EXPECT_GE(first, start);
    EXPECT_LE(first + std::size_t(pitch) * kHeight, start + bytes);
    SDL_UnlockTexture(made.get());
}

TEST_F(SoftwareRenderer, NothingElseTakesTheBlock) {
    WarmBlock block = warmBlock(std::size_t{4} * kWidth * kHeight);
    ASSERT_TRUE(block.memory);
    // Too small for it, while it is offered.
    EXPECT_TRUE(texture(kWidth, kHeight - 1, &block));
    EXPECT_TRUE(block.memory);
    // Its very size, once the offer is over.
    EXPECT_TRUE(texture(kWidth, kHeight, nullptr));
    EXPECT_TRUE(block.memory);
}

}  // namespace
}  // namespace sdl2
