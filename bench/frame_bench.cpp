// Cost of one frame of the play scene on the headless back end, at rest and through the start-up fill.
#include <benchmark/benchmark.h>

#include "headless/headless.hpp"
#include "scenes/play_scene.hpp"
#include "state/PlaySession.hpp"

namespace {

std::unique_ptr<headless::Headless> playScene(const std::string& map) {
    auto h = std::make_unique<headless::Headless>();
    h->renderer.recording = true;
    MapLoaderState& level = playSession(h->world()).MapLoader;
    level.Mode = 1;
    level.MapPlayer = Player{5, map, true, 0, 0};
    h->world().registerScene(scenes::kPlayScene, scenes::buildPlayScene);
    h->world().loadSceneNow(scenes::kPlayScene);
    return h;
}

// A quiet board: every piece rests, the hint timers run, the frame is drawn into the recorder.
void BM_QuietBoardFrame(benchmark::State& state) {
    auto h = playScene("1-05");
    h->runSeconds(8);
    for (auto _ : state) h->run(1);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuietBoardFrame);

// The first 8 s of a level: slide-in, fill, cascades; the heaviest stretch of ordinary play.
void BM_LevelStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto h = playScene("1-01");
        h->runSeconds(8);
    }
    state.SetLabel("480 frames");
}
BENCHMARK(BM_LevelStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
