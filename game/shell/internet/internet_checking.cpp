/*
 * Watches the connection and handles the player's way back online. A detached loop polls the
 * internet service and asks the screen manager for the reconnect popup while it reads offline; the
 * popup's presenter asks the same service again when the button is clicked.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/shell/internet/internet_checking_service.h"
#include "game/shell/internet/ui_popup_reconnect.h"
#include "game/shell/state/game_state_machine.h"

namespace game {

void InternetCheckingService::Initialize() { engine::fireAndForget(check()); }

engine::Task<void> InternetCheckingService::check() {
    // The token is a local copy, so after a cancelled wait the loop condition does not need the
    // service object itself.
    const auto token = lifetime_.token();
    while (!token.isCancellationRequested()) {
        if (!internetService->IsInternetAvailable()) {
            // The loop does not wait for the popup, so checking goes on while it opens.
            screenManager->OpenScreen<UIPopupReconnectPresenter>(false, true).forget();
            engine::log::info("Reconnecting to the Internet");
        }
        // The wait comes last, so the first check runs at once. Scaled time stands still at a time
        // scale of 0, and the checks pause with it.
        co_await engine::delay(1.0, engine::TimeKind::Scaled, token);
    }
}

void UIPopupReconnect::CreatedHook() {
    // A button that is already assigned is kept; the search only fills a gap.
    if (!reconnectButton) {
        if (auto* found = gameObject().getComponentInChildren<engine::Button>(true)) {
            reconnectButton = found;
        }
    }
}

UIPopupReconnectPresenter::UIPopupReconnectPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                     std::shared_ptr<apptemplate::IInternetService> internetService,
                                                     std::shared_ptr<framework::ILogService> logService,
                                                     std::shared_ptr<GameStateMachine> gameStateMachine,
                                                     std::shared_ptr<framework::UIRuntime> runtime)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), internetService_(std::move(internetService)),
      gameStateMachine_(std::move(gameStateMachine)), runtime_(std::move(runtime)) {}

void UIPopupReconnectPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    if (auto* button = View()->reconnectButton.get()) {
        click_ = button->onClick.subscribe([this] { Reconnect(); });
    }
}

void UIPopupReconnectPresenter::Reconnect() {
    // While still offline a click changes nothing, so the popup stays and the player can try
    // again.
    if (!internetService_->IsInternetAvailable()) {
        return;
    }
    // Game time is set running before the popup goes, which also lets the scaled wait in check()
    // advance again.
    runtime_->engine->setTimeScale(1.0f);
    CloseView();
}

} // namespace game
