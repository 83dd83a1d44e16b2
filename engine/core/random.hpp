// Seedable random source; the only randomness the game uses.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void seed(std::uint64_t seed);
    // A whole number in [min, max); min when the range is empty.
    int range(int min, int max);
    // A float in [0, 1).
    float value();

private:
    std::uint64_t next();
    std::uint64_t state_[2] = {};
};

}  // namespace engine
