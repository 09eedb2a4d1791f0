/*
 * Subscribes to the rating request and answers each one by opening the rate-us popup.
 */
#include "game/shell/standin/gameplay_screen_rate_standin.h"

#include "game/shell/rating/ui_popup_rate_us_presenter.h"

namespace game {

void GameplayScreenRateStandIn::Initialize() {
    signalBus_->Subscribe<&GameplayScreenRateStandIn::OnShowRate>(this);
    subscribed_ = true;
}

void GameplayScreenRateStandIn::Dispose() {
    // The flag makes Dispose do nothing without a prior Initialize, or when called again.
    if (subscribed_) {
        signalBus_->TryUnsubscribe<&GameplayScreenRateStandIn::OnShowRate>(this);
        subscribed_ = false;
    }
}

void GameplayScreenRateStandIn::OnShowRate(const ShowRateSignal&) {
    // The open is not awaited, so the handler returns to the signal's sender.
    screenManager_->OpenScreen<UIPopupRateUsPresenter>(true, true).forget();
}

} // namespace game
