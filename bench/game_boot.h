#pragma once

// The real game booted headless, for benchmarks that measure frames of its screens and worlds.

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/game_composition.h"
#include "game/ui/home/home_screen.h"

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

// Notes when the tutorial's first step begins: the first frame of play.
class PlayWatcher : public engine::LogSink {
public:
    PlayWatcher() { engine::log::addSink(this); }
    ~PlayWatcher() override { engine::log::removeSink(this); }
    PlayWatcher(const PlayWatcher&) = delete;
    PlayWatcher& operator=(const PlayWatcher&) = delete;
    void write(const engine::LogEntry& entry) override {
        if (entry.message == "Current step: 1") {
            playing = true;
        }
    }
    bool playing = false;
};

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
        PlayWatcher watcher;
        game::Autoplay player(engine);
        return StepUntil(engine, [&] { return watcher.playing; });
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
