// Wall time of the headless boot: from the start to the first frame of the home screen, and on to the first
// frame of play (the tutorial's start), with the splash's and the bar's waits on the virtual clock.

#include "game_boot.h"

#include <benchmark/benchmark.h>

namespace {

void Boot(benchmark::State& state, bool toPlay) {
    engine::TemporaryFolder data("rr-boot");
    for (auto _ : state) {
        {
            bench::BootedGame game(data);
            const bool home = game.StepToHomeScreen();
            const bool played = !toPlay || game.StepIntoPlay();
            if (!home || !played) {
                state.SkipWithError("the boot did not reach its end");
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_BootToHomeScreen(benchmark::State& state) {
    Boot(state, false);
}
void BM_BootToFirstFrameOfPlay(benchmark::State& state) {
    Boot(state, true);
}

BENCHMARK(BM_BootToHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BootToFirstFrameOfPlay)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
