/*
 * Runs the game's play states against the loaded world: dying, pausing, winning, losing and
 * locking input. The tests drive the state machine directly through the fixture's transition
 * helper, then step the engine so that screens, timers and signals catch up. They judge the
 * outcome by the current state, the visible screens, the logged state entries and exits, and the
 * signals on the bus. Opening a screen spans frames, so a test waits for it to be shown before
 * touching its buttons.
 */
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/fake_preference_store.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data/user_local_data.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/loading/loading_screen_ingame.h"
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

using testing::InWorld;

// Notes what the death sequence shows at each of its signals.
struct DeathWatch {
    // Both callbacks must be set before the first signal arrives: the handlers call them
    // unchecked, and an empty std::function throws.
    std::function<int()> visible;
    std::function<bool()> stillDying;
    std::vector<std::string> events;
    // No screen count can be -1, so a signal that never came fails the checks against both a
    // positive count and zero.
    int visibleAtInter = -1;
    int visibleAtDie = -1;
    bool dyingAtRevive = false;

    // The handlers sample during the signal itself, because by the time the transition returns the
    // UI is already hidden and the order of the steps can no longer be seen.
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

TEST_F(InWorld, TheInGameLoadingScreenStaysHiddenOnceClosedThoughTheIntroShowsTheUiItHidAgain) {
    // The intro hid the UI while the loading screen was still up; the screen closed before the intro ended.
    auto* loading = engine.scenes().findObjectOfType<LoadingScreenIngameView>(true);
    ASSERT_NE(loading, nullptr);
    // Being transparent would not by itself keep a screen from swallowing taps, so raycast
    // blocking is checked apart from alpha.
    EXPECT_EQ(loading->gameObject().parent(), screens->CurrentHiddenRoot());
    EXPECT_FLOAT_EQ(engine::groupStateOf(loading->gameObject()).alpha, 0.0f);
    EXPECT_FALSE(engine::groupStateOf(loading->gameObject()).blocksRaycasts);
}

TEST_F(InWorld, DeathAsksForAnAdHidesTheUiAndRevivesOnceFourSecondsLaterEvenWhenHitAgain) {
    // A player who has died before: the first revival ever would also ask for a rating.
    engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<UserLocalData>()->IsFirstTimeDead =
        true;
    DeathWatch watch;
    watch.visible = [&] { return visibleScreens(); };
    watch.stillDying = [&] { return current<PlayerDieState>(); };
    bus->Subscribe<TriggerInter, &DeathWatch::Inter>(&watch);
    bus->Subscribe<OnPlayerDie, &DeathWatch::Die>(&watch);
    bus->Subscribe<OnPlayerRevive, &DeathWatch::Revive>(&watch);
    {
        // Any screen up in play, for the death to hide.
        engine::Scheduler::Scope scope(engine.scheduler());
        // Nobody awaits the opening after forget(), so the stepUntil below is what waits for the
        // screen.
        screens->OpenScreen<GameLoseScreenPresenter>(true, true).forget();
    }
    ASSERT_TRUE(stepUntil([&] { return shown<GameLoseScreenView>(); }, 300));
    const int shownBefore = visibleScreens();
    // With nothing visible beforehand, the later check for zero visible screens would pass without
    // proving that death hides anything.
    ASSERT_GT(shownBefore, 0);

    transition<PlayerDieState>();
    EXPECT_TRUE(current<PlayerDieState>());
    // The ad request goes out while the screens are still up; they are hidden by the time the die
    // signal is raised.
    EXPECT_EQ(watch.visibleAtInter, shownBefore);
    EXPECT_EQ(watch.visibleAtDie, 0);

    engine.runSeconds(2.0);
    // If this hit restarted the four-second wait, revival would come at 6.0 s and the check at 4.1
    // s would fail.
    transition<PlayerDieState>(); // a second hit within the wait
    engine.runSeconds(1.9);
    EXPECT_EQ(watch.events, (std::vector<std::string>{"inter", "die"}));
    EXPECT_EQ(visibleScreens(), 0);

    // 2.0 + 1.9 = 3.9 s was still too early; another 0.2 s makes 4.1 s, just past the wait.
    engine.runSeconds(0.2);
    EXPECT_EQ(watch.events, (std::vector<std::string>{"inter", "die", "revive"}));
    // The revive signal is raised before the state changes, so its listeners still find
    // PlayerDieState current.
    EXPECT_TRUE(watch.dyingAtRevive);
    EXPECT_TRUE(current<GamePlayState>());
    EXPECT_EQ(visibleScreens(), shownBefore);
    EXPECT_EQ(count("Enter PlayerDieState State!!!"), 1);
    EXPECT_NE(engine.scenes().getSceneByName("Env"), nullptr);

    // Runs on to 9.1 s, well past 6.0 s, where a second timer started by the second hit would have
    // fired.
    engine.runSeconds(5.0);
    EXPECT_EQ(watch.events.size(), 3u);
    // The bus holds pointers to watch, a local of this test, so they are taken back before it goes
    // out of scope.
    bus->Unsubscribe<TriggerInter, &DeathWatch::Inter>(&watch);
    bus->Unsubscribe<OnPlayerDie, &DeathWatch::Die>(&watch);
    bus->Unsubscribe<OnPlayerRevive, &DeathWatch::Revive>(&watch);
}

TEST_F(InWorld, PauseAllButStopsTimeAndLeavingItRestoresFullSpeed) {
    transition<PauseGameState>();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1e-7f);
    // Time crawls rather than stands still: at 1e-7 a game second takes ten million unscaled ones.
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

    // The button has left the win state, so this is a fresh entry: a start at level 3 went to 4
    // above and reaches 5 here.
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
    // One entry dates from before the test body, the other comes from the button.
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
    // Asks for the UI anew on each call, since ui() is null while input is locked; call it only
    // when unlocked.
    auto tap = [&] {
        events->ui()->pointerInput().down(0, at);
        events->ui()->pointerInput().up(0, at);
        engine.runFrames(2);
    };

    events->ui()->pointerInput().down(0, at); // a press begun before the lock
    // False locks and true unlocks: the argument says whether input is let through.
    lock->SetLockInput(false);
    EXPECT_EQ(events->ui(), nullptr);
    engine.runFrames(2);
    // The press left without its release must not count as a click on the button beneath it.
    EXPECT_TRUE(current<GameLoseState>());
    lock->SetLockInput(true);
    // A full press and release with the same pointer works again, so the interrupted one leaves
    // nothing behind that blocks it.
    tap();
    EXPECT_TRUE(current<GamePlayState>());
}

} // namespace
} // namespace game
