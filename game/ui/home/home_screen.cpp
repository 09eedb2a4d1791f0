#include "game/ui/home/home_screen.h"

#include "engine/scene/game_object.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/state/gameplay_states.h"

namespace game {

void HomeScreenView::CreatedHook() {
    if (!PlayButton) {
        PlayButton = gameObject().getComponentInChildren<engine::Button>(true);
    }
}

HomeScreenPresenter::HomeScreenPresenter(std::shared_ptr<framework::SignalBus> bus,
                                         std::shared_ptr<framework::ILogService> log,
                                         std::shared_ptr<GameStateMachine> stateMachine)
    : BaseScreenPresenter(std::move(bus), std::move(log)), stateMachine_(std::move(stateMachine)) {}

void HomeScreenPresenter::OnViewReady() {
    BaseScreenPresenter::OnViewReady();
    if (auto* button = View()->PlayButton.get()) {
        click_ = button->onClick.subscribe([this] { OnClickPlay(); });
    }
}

void HomeScreenPresenter::OnClickPlay() {
    engine::fireAndForget(Play());
}

engine::Task<void> HomeScreenPresenter::Play() {
    auto self = shared_from_this();
    // Closed first, so the screen stack does not bring the home screen back when the loading screen closes.
    co_await CloseViewAsync();
    stateMachine_->TransitionTo<GamePlayState>();
}

} // namespace game
