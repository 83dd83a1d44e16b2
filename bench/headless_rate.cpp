// Frames per CPU second of headless play, the hinted swap played whenever the board rests, short and long.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "play_fixture.hpp"

namespace {

// Simulates the given seconds of play and returns the frames run per second of processor time.
double framesPerCpuSecond(const char* map, int mode, double seconds) {
    testing_support::PlayFixture f(map, mode, 5);
    const int frames = static_cast<int>(seconds * 60);
    const std::clock_t start = std::clock();
    for (int i = 0; i < frames; ++i) {
        if (i % 30 == 0) f.playHint();
        f.frames(1);
    }
    const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    return cpu > 0 ? frames / cpu : 0;
}

// The best of several runs: on a shared machine the others only add what other programs took. Short runs
// are repeated more, so every figure rests on as much simulated play and is as sure of missing the
// disturbances.
double bestOf(const char* map, int mode, double seconds) {
    constexpr double kPlayedSeconds = 1500;
    const int runs = std::max(5, static_cast<int>(kPlayedSeconds / seconds));
    double best = 0;
    for (int run = 0; run < runs; ++run) best = std::max(best, framesPerCpuSecond(map, mode, seconds));
    return best;
}

}  // namespace

int main() {
    // Classic has no clock, so a long run is still play and not a dialog.
    for (const double seconds : {30.0, 300.0}) {
        std::printf("classic %.0f s: %.0f frames per CPU second\n", seconds, bestOf("classic", 0, seconds));
    }
    std::printf("map level 1-01 30 s: %.0f frames per CPU second\n", bestOf("1-01", 1, 30));
    return 0;
}
