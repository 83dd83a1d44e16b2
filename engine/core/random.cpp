// xorshift128+ seeded through splitmix64: fast, small and reproducible across platforms.
#include "engine/random.hpp"

namespace engine {
namespace {

// Spreads one seed over two 64-bit state words, then mixes them by shifts and xors for each draw.
// Equal seeds followed by equal calls give equal results; an empty range uses up no draw.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
    state_[0] = splitmix(s);
    state_[1] = splitmix(s);
}

std::uint64_t Random::next() {
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, as the span can exceed an int: -2000000000 to 2000000000 is
    // 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 /
// 16777216.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

}  // namespace engine
