/*
 * Shows the saved coin total on its own small screen and turns the teleport popup's button into a
 * start signal. Each view looks up its named children in CreatedHook, and its presenter uses them
 * from OnViewReady on.
 */
#include "game/ui/gameplay/small_screens.h"

#include "game/shell/signals/world_signals.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/ui_find.h"
#include "game/world/world_signals.h"

#include <string>

namespace game {

void UIPopupOnlyCoin::CreatedHook() {
    UIFind::Fill(txtCoin, gameObject(), "TxtCoin");
}

UIPopupOnlyCoinPresenter::UIPopupOnlyCoinPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                   std::shared_ptr<framework::ILogService> logService,
                                                   std::shared_ptr<LocalDataHandleService> localData)
    : BaseScreenPresenter(std::move(signalBus), std::move(logService)), localData_(std::move(localData)) {}

UIPopupOnlyCoinPresenter::~UIPopupOnlyCoinPresenter() {
    // The flag is set at the end of subscribing, so a presenter whose view was never ready has
    // nothing to take back.
    if (subscribed_) {
        GetSignalBus().TryUnsubscribe<CloseCoinPopup, &UIPopupOnlyCoinPresenter::OnCloseCoinPopup>(this);
        GetSignalBus().TryUnsubscribe<&UIPopupOnlyCoinPresenter::OnLocalDataChange>(this);
    }
}

void UIPopupOnlyCoinPresenter::OnViewReady() {
    BaseScreenPresenter::OnViewReady();
    GetSignalBus().Subscribe<CloseCoinPopup, &UIPopupOnlyCoinPresenter::OnCloseCoinPopup>(this);
    GetSignalBus().TrySubscribe<&UIPopupOnlyCoinPresenter::OnLocalDataChange>(this);
    subscribed_ = true;
    // Signals tell only of later changes, so the present total is drawn once here.
    Refresh();
}

void UIPopupOnlyCoinPresenter::OnCloseCoinPopup() {
    CloseView();
}

void UIPopupOnlyCoinPresenter::OnLocalDataChange(const OnLocalDataChangeSignal& signal) {
    if (signal.LocalCurrencyType == LocalCurrencyType::Coin) {
        Refresh();
    }
}

void UIPopupOnlyCoinPresenter::Refresh() {
    // Without a view or its text nothing happens. The total is read afresh from the saved data and
    // not from the signal.
    if (UIPopupOnlyCoin* view = View(); view && view->txtCoin) {
        view->txtCoin->text = std::to_string(localData_->CurrentCoin());
    }
}

void UIPopupUnlockTeleport::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    UIFind::Fill(BtnGotIt, gameObject(), "BtnGotIt");
}

void UnlockTeleportPresenter::OnViewReady() {
    BasePopupPresenter::OnViewReady();
    // A view without this button simply gets no handler.
    if (auto* button = View()->BtnGotIt.get()) {
        gotIt_ = button->onClick.subscribe([this] {
            GetSignalBus().Fire(OnStartTeleport{});
            CloseView();
        });
    }
}

} // namespace game
