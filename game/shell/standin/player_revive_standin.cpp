#include "game/shell/standin/player_revive_standin.h"

#include "game/shell/signals/ad_signals.h"

namespace game {

void PlayerReviveStandIn::Initialize() {
    signalBus_->Subscribe<&PlayerReviveStandIn::OnRevive>(this);
    subscribed_ = true;
}

void PlayerReviveStandIn::Dispose() {
    if (subscribed_) {
        signalBus_->TryUnsubscribe<&PlayerReviveStandIn::OnRevive>(this);
        subscribed_ = false;
    }
}

void PlayerReviveStandIn::OnRevive(const OnPlayerRevive&) {
    if (userLocalData_->IsFirstTimeDead) {
        return;
    }
    // Set before the signal: a handler that revives again must not ask twice.
    userLocalData_->IsFirstTimeDead = true;
    signalBus_->Fire<ShowRateSignal>();
}

} // namespace game
