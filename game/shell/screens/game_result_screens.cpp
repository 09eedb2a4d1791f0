/*
 * Connects the win and lose screens to the game state machine. A view makes sure it has a button,
 * its presenter subscribes to that button's click, and the click moves the state machine to
 * GamePlayState. Binding data also requests an interstitial, whether or not a button was found.
 */
#include "game/shell/screens/game_result_screens.h"

#include "engine/scene/game_object.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/gameplay_states.h"

namespace game {

// A button assigned beforehand is kept; otherwise the first one among the children is taken,
// inactive ones included. If there is none, the field stays empty and the presenter subscribes to
// nothing.
void GameWinScreenView::CreatedHook() {
    if (!nextLevelButton) {
        nextLevelButton = gameObject().getComponentInChildren<engine::Button>(true);
    }
}

void GameLoseScreenView::CreatedHook() {
    if (!buttonPlayAgain) {
        buttonPlayAgain = gameObject().getComponentInChildren<engine::Button>(true);
    }
}

GameWinScreenPresenter::GameWinScreenPresenter(std::shared_ptr<GameStateMachine> stateMachine,
                                               std::shared_ptr<framework::SignalBus> bus,
                                               std::shared_ptr<framework::ILogService> log,
                                               std::shared_ptr<IAdServices> adServices)
    : BaseScreenPresenter(std::move(bus), std::move(log)), stateMachine_(std::move(stateMachine)),
      adServices_(std::move(adServices)) {}

// Both the view and its weak button may be missing, so each is checked before subscribing.
engine::Task<void> GameWinScreenPresenter::BindData() {
    if (auto* button = View() ? View()->nextLevelButton.get() : nullptr) {
        click_ = button->onClick.subscribe([this] { stateMachine_->TransitionTo<GamePlayState>(); });
    }
    adServices_->ShowInterstitial("GameWinScreenView", nullptr);
    co_return;
}

void GameWinScreenPresenter::Dispose() {
    BaseScreenPresenter::Dispose();
    // The click handler captures a raw this, so it must not outlast the presenter.
    click_.disconnect();
}

GameLoseScreenPresenter::GameLoseScreenPresenter(std::shared_ptr<GameStateMachine> stateMachine,
                                                 std::shared_ptr<framework::SignalBus> bus,
                                                 std::shared_ptr<framework::ILogService> log,
                                                 std::shared_ptr<IAdServices> adServices)
    : BaseScreenPresenter(std::move(bus), std::move(log)), stateMachine_(std::move(stateMachine)),
      adServices_(std::move(adServices)) {}

engine::Task<void> GameLoseScreenPresenter::OpenViewAsync() {
    // One handler however often the screen opens.
    if (auto* button = View() ? View()->buttonPlayAgain.get() : nullptr) {
        click_ = button->onClick.subscribe([this] { stateMachine_->TransitionTo<GamePlayState>(); });
    }
    // Opening comes after the subscription, so the button already responds while the view opens.
    co_await BaseScreenPresenter::OpenViewAsync();
}

engine::Task<void> GameLoseScreenPresenter::BindData() {
    adServices_->ShowInterstitial("GameLoseScreenView", nullptr);
    co_return;
}

} // namespace game
