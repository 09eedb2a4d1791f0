// Wall time of the headless boot: from the start to the first frame of the home screen, and on to the first
// frame of play (the tutorial's start), with the splash's and the bar's waits on the virtual clock.

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/game_composition.h"
#include "game/ui/home/home_screen.h"
#include "tests/game/tutorial_start_probe.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

bool stepUntil(engine::Engine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 20000; ++i) {
        if (done()) {
            return true;
        }
        engine.step();
    }
    return false;
}

void Boot(benchmark::State& state, bool toPlay) {
    engine::TemporaryFolder data("rr-boot");
    for (auto _ : state) {
        {
            engine::Engine engine;
            game::GameOptions options;
            options.resourcesRoot = RR_SOURCE_DIR "/resources";
            options.dataFolder = data.path();
            options.store = std::make_shared<engine::MemoryPreferenceStore>();
            game::GameComposition composition(engine, options);
            composition.Start();
            const bool home = stepUntil(engine, [&] {
                auto* view = engine.scenes().findObjectOfType<game::HomeScreenView>();
                return view && view->IsReadyToUse();
            });
            bool played = true;
            if (toPlay) {
                game::Autoplay player(engine);
                game::testing::TutorialStartProbe tutorial(engine);
                played = stepUntil(engine, [&] { return tutorial.started(); });
            }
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
