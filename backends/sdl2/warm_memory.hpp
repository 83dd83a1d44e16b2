// Memory for large textures with its pages in place before the frame thread needs it. The first touch of
// fresh pages makes the kernel find and clear each one: a phone-sized backdrop's texture cost 6-7 ms of the
// frame its picture arrived in, where the picture thread can pay it instead.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace sdl2 {

struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};

// Memory of at least bytes with every page touched; memory is null when it cannot be had.
struct WarmBlock {
    std::unique_ptr<void, FreeMemory> memory;
    std::size_t bytes = 0;
};
WarmBlock warmBlock(std::size_t bytes);

// Makes SDL allocate through the functions that can hand it an offered block: before SDL allocates anything.
// They allocate from the C library as SDL's own do, so a block of either frees with both.
void allocateSdlMemoryHere();

// While it lives, the first of SDL's allocations on this thread that the block holds, with no more than
// SDL's alignment to spare, takes the block; the block stays with the caller when none does. A null block
// offers nothing.
class OfferToSdl {
public:
    explicit OfferToSdl(WarmBlock* block);
    ~OfferToSdl();
    OfferToSdl(const OfferToSdl&) = delete;
    OfferToSdl& operator=(const OfferToSdl&) = delete;

private:
    WarmBlock* block_;
};

}  // namespace sdl2
