// The board's hot paths on fixed boards: run finding, the swap test, the move finder, a gravity pass, and
// frame steps of a board in a big cascade.
#include <benchmark/benchmark.h>

#include "board_sketch.hpp"
#include "play_fixture.hpp"
#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/gravity.hpp"
#include "rules/swaps.hpp"

using Brisella::Scripts::JewelController;

namespace {

using board_testing::Sketch;

// A full board whose only runs are the ones a swap at (3, 4) would make, so every path does its whole walk.
rules::Board busyBoard() {
    return Sketch()
        .row(8, "0 1 2 3 4 5 0")
        .row(7, "2 3 4 5 0 1 2")
        .row(6, "4 5 0 1 2 3 4")
        .row(5, "0 1 2 2 4 5 0")
        .row(4, "2 3 2 5 2 2 2")
        .row(3, "4 5 0 1 2 3 4")
        .row(2, "0 1 2 3 4 5 0")
        .row(1, "2 3 4 5 0 1 2")
        .row(0, "4 5 0 1 2 3 4")
        .board();
}

// A board with the lower half gone: one pass drops every upper piece.
rules::Board hollowBoard() {
    rules::Board b = busyBoard();
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < 5; ++y) b.at(x, y) = {};
    }
    return b;
}

void BM_RunFinding(benchmark::State& state) {
    const rules::Board b = busyBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(JewelController::RowChecker(b, 2, 4, 4));
        benchmark::DoNotOptimize(JewelController::ColumnChecker(b, 2, 3, 4));
    }
}
BENCHMARK(BM_RunFinding);

void BM_SwapTest(benchmark::State& state) {
    const rules::Board b = busyBoard();
    for (auto _ : state) benchmark::DoNotOptimize(rules::judgeSwap(b, rules::pos(3, 4), rules::pos(3, 5)));
}
BENCHMARK(BM_SwapTest);

void BM_MoveFinder(benchmark::State& state) {
    const rules::Board b = busyBoard();
    for (auto _ : state) {
        Supporter finder;
        benchmark::DoNotOptimize(finder.MoveSupportObject(b));
    }
}
BENCHMARK(BM_MoveFinder);

void BM_GravityPass(benchmark::State& state) {
    const rules::Board b = hollowBoard();
    for (auto _ : state) benchmark::DoNotOptimize(rules::fallMoves(b));
}
BENCHMARK(BM_GravityPass);

// Half a second of a classic board filling from empty: 63 pieces falling, landing and clearing their runs.
void BM_CascadeFrameSteps(benchmark::State& state) {
    constexpr int kFrames = 30;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::PlayFixture f("classic", 0, 5);
        f.seconds(2.6);
        state.ResumeTiming();
        f.frames(kFrames);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetLabel("items are frames");
}
BENCHMARK(BM_CascadeFrameSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
