// One frame of the busiest world there is: the game booted headless, Play pressed on the home screen, and the
// world "Env" running with the player in it (its first tutorial step under way).

#include "game_boot.h"

#include <benchmark/benchmark.h>

namespace {

void WorldFrame(benchmark::State& state) {
    engine::TemporaryFolder data("rr-world-frame");
    bench::BootedGame game(data);
    if (!game.StepToHomeScreen() || !game.StepIntoPlay()) {
        state.SkipWithError("the game did not reach its world");
        return;
    }
    game.engine.runFrames(120); // past the world's opening
    for (auto _ : state) {
        game.engine.step();
    }
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
