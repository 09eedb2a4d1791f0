#pragma once

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/fake_preference_store.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/level_data.h"
#include "game/shell/step_until.h"
#include "tests/game/tutorial_start_probe.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace game::testing {

// The whole game booted headless and played into the world, with the main scope's machine at hand.
class InWorld : public ::testing::Test {
protected:
    // Starts the game on the fixture's store and data folder, with the saved tutorial if one is set.
    void StartGame() {
        GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data.path();
        options.store = store;
        if (!savedTutorial.empty()) {
            store->setString("LD-TutorialData", savedTutorial);
        }
        game.emplace(engine, options);
        game->Start();
    }

    void SetUp() override {
        StartGame();
        Autoplay player(engine);
        TutorialStartProbe tutorial(engine);
        ASSERT_TRUE(stepUntil([&] { return tutorial.started(); }));
        ASSERT_NE(engine.scenes().getSceneByName("Env"), nullptr);
        engine.runSeconds(4.0); // the cut-scene ends and the loading screen goes
        auto* scope = engine.scenes().findObjectOfType<MainSceneInstaller>();
        ASSERT_NE(scope, nullptr);
        machine = scope->Container().Resolve<GameStateMachine>();
        bus = scope->Container().Resolve<framework::SignalBus>();
        screens = scope->Container().Resolve<framework::IScreenManager>();
        levelData = scope->Container().Resolve<LevelData>();
    }

    bool stepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        return StepUntil(engine, done, maxFrames);
    }

    bool logged(const std::string& line) const { return count(line) > 0; }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& entry : log.entries()) {
            n += entry.message == line ? 1 : 0;
        }
        return n;
    }

    int visibleScreens() {
        auto* root = screens->CurrentRootScreen();
        int n = 0;
        for (std::size_t i = 0; root && i < root->childCount(); ++i) {
            auto* group = root->child(i).getComponent<engine::CanvasGroup>();
            n += group && group->alpha > 0.0f ? 1 : 0;
        }
        return n;
    }

    template <typename V>
    bool shown() {
        auto* view = engine.scenes().template findObjectOfType<V>();
        return view && view->Alpha() >= 1.0f && !view->InputLocked();
    }

    // As the game's own code does, inside the main thread's scheduler.
    template <typename S>
    void transition() {
        engine::Scheduler::Scope scope(engine.scheduler());
        machine->TransitionTo<S>();
    }
    void press(engine::Button& button) {
        engine::Scheduler::Scope scope(engine.scheduler());
        button.press();
    }

    template <typename S>
    bool current() const {
        return dynamic_cast<S*>(machine->CurrentState()) != nullptr;
    }

    // The saved tutorial the game starts with. By default a player who has had every lesson but not yet seen the
    // intro, so the tutorial's chain passes over every step and the world is played through the heads-up display;
    // a test of the tutorial itself sets its own (empty: a first launch).
    std::string savedTutorial = R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,)"
                                R"("TutorialFeed":true,"TutorialDecor":true,"TutorialGoOutside":true,)"
                                R"("TutorialThrowAtChef":true,"TutorialCompleted":true})";
    engine::TemporaryFolder data{"rr-states"};
    std::shared_ptr<framework::testing::FakePreferenceStore> store =
        std::make_shared<framework::testing::FakePreferenceStore>();
    engine::LogCapture log;
    engine::Engine engine;
    std::optional<GameComposition> game;
    std::shared_ptr<GameStateMachine> machine;
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<framework::IScreenManager> screens;
    std::shared_ptr<LevelData> levelData;
};

} // namespace game::testing
