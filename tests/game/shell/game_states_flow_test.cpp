#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/fake_preference_store.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_composition.h"
#include "game/shell/scenes/scopes.h"
#include "game/shell/screens/game_result_screens.h"
#include "game/shell/services/lock_input_service.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/state/gameplay_states.h"
#include "game/shell/state/simple_states.h"
#include "game/ui/home/home_screen.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace game {
namespace {

using framework::testing::FakePreferenceStore;

// The whole game booted headless and played into the world, with the main scope's machine at hand.
class InWorld : public ::testing::Test {
protected:
    void SetUp() override {
        GameOptions options;
        options.resourcesRoot = RR_SOURCE_DIR "/resources";
        options.dataFolder = data.path();
        options.store = std::make_shared<FakePreferenceStore>();
        game.emplace(engine, options);
        game->Start();
        Autoplay player(engine);
        ASSERT_TRUE(stepUntil([&] { return logged("Current step: 1"); }));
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
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            engine.step();
            if (engine.scenes().getSceneByName("0.LoadingScene")) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
        return done();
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

    engine::TemporaryFolder data{"rr-states"};
    engine::LogCapture log;
    engine::Engine engine;
    std::optional<GameComposition> game;
    std::shared_ptr<GameStateMachine> machine;
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<framework::IScreenManager> screens;
    std::shared_ptr<LevelData> levelData;
};

// Notes what the death sequence shows at each of its signals.
struct DeathWatch {
    std::function<int()> visible;
    std::function<bool()> stillDying;
    std::vector<std::string> events;
    int visibleAtInter = -1;
    int visibleAtDie = -1;
    bool dyingAtRevive = false;

    void Inter() {
        events.push_back("inter");
        visibleAtInter = visible();
    }
    void Die() {
        events.push_back("die");
        visibleAtDie = visible();
    }
    void Revive() {
        events.push_back("revive");
        dyingAtRevive = stillDying();
    }
};

TEST_F(InWorld, DeathAsksForAnAdHidesTheUiAndRevivesOnceFourSecondsLaterEvenWhenHitAgain) {
    DeathWatch watch;
    watch.visible = [&] { return visibleScreens(); };
    watch.stillDying = [&] { return current<PlayerDieState>(); };
    bus->Subscribe<TriggerInter, &DeathWatch::Inter>(&watch);
    bus->Subscribe<OnPlayerDie, &DeathWatch::Die>(&watch);
    bus->Subscribe<OnPlayerRevive, &DeathWatch::Revive>(&watch);
    {
        // Any screen up in play, for the death to hide.
        engine::Scheduler::Scope scope(engine.scheduler());
        screens->OpenScreen<GameLoseScreenPresenter>(true, true).forget();
    }
    ASSERT_TRUE(stepUntil([&] { return shown<GameLoseScreenView>(); }, 300));
    const int shownBefore = visibleScreens();
    ASSERT_GT(shownBefore, 0);

    transition<PlayerDieState>();
    EXPECT_TRUE(current<PlayerDieState>());
    EXPECT_EQ(watch.visibleAtInter, shownBefore);
    EXPECT_EQ(watch.visibleAtDie, 0);

    engine.runSeconds(2.0);
    transition<PlayerDieState>(); // a second hit within the wait
    engine.runSeconds(1.9);
    EXPECT_EQ(watch.events, (std::vector<std::string>{"inter", "die"}));
    EXPECT_EQ(visibleScreens(), 0);

    engine.runSeconds(0.2);
    EXPECT_EQ(watch.events, (std::vector<std::string>{"inter", "die", "revive"}));
    EXPECT_TRUE(watch.dyingAtRevive);
    EXPECT_TRUE(current<GamePlayState>());
    EXPECT_EQ(visibleScreens(), shownBefore);
    EXPECT_EQ(count("Enter PlayerDieState State!!!"), 1);
    EXPECT_NE(engine.scenes().getSceneByName("Env"), nullptr);

    engine.runSeconds(5.0);
    EXPECT_EQ(watch.events.size(), 3u);
    bus->Unsubscribe<TriggerInter, &DeathWatch::Inter>(&watch);
    bus->Unsubscribe<OnPlayerDie, &DeathWatch::Die>(&watch);
    bus->Unsubscribe<OnPlayerRevive, &DeathWatch::Revive>(&watch);
}

TEST_F(InWorld, PauseAllButStopsTimeAndLeavingItRestoresFullSpeed) {
    transition<PauseGameState>();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1e-7f);
    EXPECT_GT(engine.timeScale(), 0.0f);
    transition<GamePlayState>();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(count("Exit PauseGameState State!!!"), 1);
}

TEST_F(InWorld, WinRaisesTheLevelByOnePerEntryAndItsButtonPlaysOn) {
    const int level = levelData->Level;
    transition<GameWinState>();
    ASSERT_TRUE(stepUntil([&] { return shown<GameWinScreenView>(); }, 300));
    EXPECT_EQ(levelData->Level, level + 1);

    auto* view = engine.scenes().findObjectOfType<GameWinScreenView>();
    ASSERT_NE(view->nextLevelButton.get(), nullptr);
    press(*view->nextLevelButton);
    EXPECT_TRUE(current<GamePlayState>());

    transition<GameWinState>();
    transition<GameWinState>(); // already current: no second raise
    EXPECT_EQ(levelData->Level, level + 2);
}

TEST_F(InWorld, LoseShowsItsScreenWhoseButtonPlaysOnInTheLoadedWorld) {
    transition<GameLoseState>();
    ASSERT_TRUE(stepUntil([&] { return shown<GameLoseScreenView>(); }, 300));
    auto* view = engine.scenes().findObjectOfType<GameLoseScreenView>();
    ASSERT_NE(view->buttonPlayAgain.get(), nullptr);
    press(*view->buttonPlayAgain);
    EXPECT_TRUE(current<GamePlayState>());
    EXPECT_NE(engine.scenes().getSceneByName("Env"), nullptr);
    EXPECT_EQ(count("Enter GamePlayState State!!!"), 2);
}

TEST_F(InWorld, LockedInputLetsNoTapThroughUntilUnlocked) {
    auto* app = engine.scenes().findObjectOfType<GameLifetimeScope>();
    ASSERT_NE(app, nullptr);
    auto lock = app->Container().Resolve<LockInputService>();
    auto* events = engine.scenes().findObjectOfType<EventSystem>();
    ASSERT_NE(events, nullptr);
    transition<GameLoseState>();
    ASSERT_TRUE(stepUntil([&] { return shown<GameLoseScreenView>(); }, 300));
    auto* button = engine.scenes().findObjectOfType<GameLoseScreenView>()->buttonPlayAgain.get();
    const auto at = button->gameObject().getComponent<engine::RectTransform>()->screenRect().center();
    auto tap = [&] {
        events->ui()->pointerInput().down(0, at);
        events->ui()->pointerInput().up(0, at);
        engine.runFrames(2);
    };

    events->ui()->pointerInput().down(0, at); // a press begun before the lock
    lock->SetLockInput(false);
    EXPECT_EQ(events->ui(), nullptr);
    engine.runFrames(2);
    EXPECT_TRUE(current<GameLoseState>());
    lock->SetLockInput(true);
    tap();
    EXPECT_TRUE(current<GamePlayState>());
}

} // namespace
} // namespace game
