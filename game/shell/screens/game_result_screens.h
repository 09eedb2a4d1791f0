/*
 * Declares two result screens, each a view paired with a presenter. The view holds a reference to
 * one button, and the presenter reacts to it through the state machine. Dependencies lists the
 * types in the order of the constructor's parameters, so the two must be changed together.
 */
#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/state/game_state_machine.h"

namespace game {

class GameWinScreenView : public framework::BaseView {
public:
    // Weak, so a button destroyed with its objects reads as empty instead of dangling. Set it
    // before CreatedHook runs to choose a particular button.
    engine::Weak<engine::Button> nextLevelButton;

protected:
    void CreatedHook() override;
};

class GameLoseScreenView : public framework::BaseView {
public:
    engine::Weak<engine::Button> buttonPlayAgain;

protected:
    void CreatedHook() override;
};

// Both buttons play on; both screens ask for an interstitial named after their view.
class GameWinScreenPresenter : public framework::BaseScreenPresenter<GameWinScreenView> {
public:
    SCREEN_INFO("GameWinScreenView")
    using Dependencies =
        framework::di::Deps<GameStateMachine, framework::SignalBus, framework::ILogService, IAdServices>;

    GameWinScreenPresenter(std::shared_ptr<GameStateMachine> stateMachine, std::shared_ptr<framework::SignalBus> bus,
                           std::shared_ptr<framework::ILogService> log, std::shared_ptr<IAdServices> adServices);

    engine::Task<void> BindData() override;
    // Ends the click subscription in addition to the base class's own clean-up.
    void Dispose() override;

private:
    std::shared_ptr<GameStateMachine> stateMachine_;
    std::shared_ptr<IAdServices> adServices_;
    // Kept as a member so that the subscription can be ended later; the handler it stands for uses
    // this presenter.
    engine::Connection click_;
};

class GameLoseScreenPresenter : public framework::BaseScreenPresenter<GameLoseScreenView> {
public:
    SCREEN_INFO("GameLoseScreenView")
    using Dependencies =
        framework::di::Deps<GameStateMachine, framework::SignalBus, framework::ILogService, IAdServices>;

    GameLoseScreenPresenter(std::shared_ptr<GameStateMachine> stateMachine, std::shared_ptr<framework::SignalBus> bus,
                            std::shared_ptr<framework::ILogService> log, std::shared_ptr<IAdServices> adServices);

    // Subscribes the button on opening, where the win screen does so when binding data.
    engine::Task<void> OpenViewAsync() override;
    engine::Task<void> BindData() override;

private:
    std::shared_ptr<GameStateMachine> stateMachine_;
    std::shared_ptr<IAdServices> adServices_;
    engine::Connection click_;
};

} // namespace game
