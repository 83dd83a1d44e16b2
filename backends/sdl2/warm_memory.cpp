// SDL's allocations through the C library, taking a block offered on the allocating thread where it fits.
#include "warm_memory.hpp"

#include <SDL.h>

#include <utility>

namespace sdl2 {
namespace {

// SDL aligns pixel memory by asking for up to two alignments and a pointer more than the pixels hold.
constexpr std::size_t kSpare = 256;
constexpr std::size_t kPage = 4096;

thread_local void* offered = nullptr;
thread_local std::size_t offeredBytes = 0;

void* SDLCALL allocate(std::size_t bytes) {
    if (offered && bytes <= offeredBytes && offeredBytes - bytes <= kSpare) {
        offeredBytes = 0;
        return std::exchange(offered, nullptr);
    }
    return std::malloc(bytes);
}

void* SDLCALL allocateCleared(std::size_t count, std::size_t bytes) { return std::calloc(count, bytes); }

void* SDLCALL reallocate(void* memory, std::size_t bytes) { return std::realloc(memory, bytes); }

void SDLCALL release(void* memory) { std::free(memory); }

}  // namespace

WarmBlock warmBlock(std::size_t bytes) {
    WarmBlock block{std::unique_ptr<void, FreeMemory>(std::malloc(bytes + kSpare)), bytes + kSpare};
    if (!block.memory) return {};
    // Written through a volatile pointer, so that the compiler cannot make an allocation that is never
    // touched of it: clearing fresh memory is what it would drop.
    auto* pages = static_cast<volatile char*>(block.memory.get());
    for (std::size_t at = 0; at < block.bytes; at += kPage) pages[at] = 0;
    return block;
}

void allocateSdlMemoryHere() { SDL_SetMemoryFunctions(allocate, allocateCleared, reallocate, release); }

OfferToSdl::OfferToSdl(WarmBlock* block) : block_(block) {
    if (!block_) return;
    offered = block_->memory.get();
    offeredBytes = block_->bytes;
}

OfferToSdl::~OfferToSdl() {
    if (!block_) return;
    if (offered == block_->memory.get()) {
        offered = nullptr;
        offeredBytes = 0;
    } else {
        // SDL owns it now, and frees it as its own.
        static_cast<void>(block_->memory.release());
        block_->bytes = 0;
    }
}

}  // namespace sdl2
