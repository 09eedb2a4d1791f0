/*
 * Carries out the short states: the death sequence, the pause and the two result screens.
 */
#include "game/shell/state/simple_states.h"

#include "engine/core/engine.h"
#include "engine/tasks/awaitables.h"
#include "game/shell/screens/game_result_screens.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/state/gameplay_states.h"

namespace game {

void PlayerDieState::Enter() {
    engine::fireAndForget(Dying());
}

engine::Task<void> PlayerDieState::Dying() {
    signalBus_->Fire<TriggerInter>();
    uiService_->HideAllUICache();
    signalBus_->Fire<OnPlayerDie>();
    signalBus_->Fire(OnContextDeactivateButtonSignal(ButtonType::Teleport));
    co_await engine::delay(4.0);
    // Revival is announced before the transition, and the UI comes back only after it.
    signalBus_->Fire<OnPlayerRevive>();
    if (StateMachine()) {
        StateMachine()->TransitionTo<GamePlayState>();
    }
    uiService_->ShowCachedUI();
}

void PauseGameState::Enter() {
    // At this scale one real second advances game time by 0.1 microseconds.
    runtime_->engine->setTimeScale(1e-7f);
}
void PauseGameState::Exit() {
    runtime_->engine->setTimeScale(1.0f);
}

void GameWinState::Enter() {
    // Raised before the screen opens: fresh data starts at 1, so the first win opens the screen
    // with the level at 2.
    ++levelData_->Level;
    screenManager_->OpenScreen<GameWinScreenPresenter>(true, true).forget();
}

void GameLoseState::Enter() {
    screenManager_->OpenScreen<GameLoseScreenPresenter>(true, true).forget();
}

} // namespace game
