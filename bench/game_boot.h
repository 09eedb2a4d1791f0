#pragma once

// The real game booted headless, for benchmarks that measure frames of its screens and worlds.

#include "engine/core/engine.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/game_composition.h"
#include "game/ui/home/home_screen.h"
#include "tests/game/tutorial_start_probe.h"

#include <functional>
#include <memory>

namespace bench {

inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        engine.step();
    }
    return false;
}

inline bool HomeScreenShown(engine::Engine& engine) {
    auto* view = engine.scenes().findObjectOfType<game::HomeScreenView>();
    return view && view->IsReadyToUse();
}

// The game's composition on a fresh engine, with its saved data in a folder of its own and preferences in memory.
class BootedGame {
public:
    explicit BootedGame(const engine::TemporaryFolder& data) : composition_(engine, Options(data)) {
        composition_.Start();
    }

    bool StepToHomeScreen() {
        return StepUntil(engine, [this] { return HomeScreenShown(engine); });
    }
    // Presses Play on the home screen and steps on to the first frame of play.
    bool StepIntoPlay() {
        game::Autoplay player(engine);
        game::testing::TutorialStartProbe tutorial(engine);
        return StepUntil(engine, [&] { return tutorial.started(); });
    }

    engine::Engine engine;

private:
    static game::GameOptions Options(const engine::TemporaryFolder& data) {
        game::GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data.path();
        options.store = std::make_shared<engine::MemoryPreferenceStore>();
        return options;
    }

    game::GameComposition composition_;
};

} // namespace bench
