/*
 * Declares the popup that stands in the way while there is no connection, split into a view that
 * finds its button and a presenter that reacts to it. The view must have run CreatedHook before
 * OnViewReady, because that is where the presenter looks for the button to subscribe to.
 */
#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/ui_runtime.h"
#include "game/shell/state/game_state_machine.h"
#include "template/services/internet/internet_service.h"

namespace game {

class UIPopupReconnect : public framework::BaseView {
public:
    // Weak, so it reads as null once the button is gone; it is also null when the view has none,
    // and the presenter then subscribes to nothing.
    engine::Weak<engine::Button> reconnectButton;

protected:
    void CreatedHook() override;
};

// Holds the game while the device is offline; reconnect closes it only once the status reads online.
class UIPopupReconnectPresenter : public framework::BasePopupPresenter<UIPopupReconnect> {
public:
    POPUP_INFO("UIPopupReconnect", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, apptemplate::IInternetService,
                                             framework::ILogService, GameStateMachine, framework::UIRuntime>;

    UIPopupReconnectPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                              std::shared_ptr<apptemplate::IInternetService> internetService,
                              std::shared_ptr<framework::ILogService> logService,
                              std::shared_ptr<GameStateMachine> gameStateMachine,
                              std::shared_ptr<framework::UIRuntime> runtime);

    // There is nothing to load or fill in, so this finishes at once.
    engine::Task<void> BindData() override { co_return; }
    void Reconnect();

protected:
    void OnViewReady() override;

private:
    std::shared_ptr<apptemplate::IInternetService> internetService_;
    std::shared_ptr<GameStateMachine> gameStateMachine_;
    // Gives Reconnect access to the engine, whose time scale it sets to 1.
    std::shared_ptr<framework::UIRuntime> runtime_;
    // The click subscription; its handler captures this presenter, so it must not outlast it.
    engine::Connection click_;
};

} // namespace game
