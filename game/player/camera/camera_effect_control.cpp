/*
 * Switches the SpeedEffect object on or off by the signal's IsEnable, subscribed from start to
 * onDestroy; without a bus it does not subscribe and the object stays as it is.
 */
#include "game/player/camera/camera_effect_control.h"

namespace game {

void CameraEffectControl::start() {
    if (signalBus) {
        signalBus->Subscribe<&CameraEffectControl::OnSpeedEffect>(this);
        subscribed_ = true;
    }
}

void CameraEffectControl::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&CameraEffectControl::OnSpeedEffect>(this);
    }
}

void CameraEffectControl::OnSpeedEffect(const CameraSpeedEffectSignal& signal) {
    if (auto* lines = SpeedEffect.get()) {
        lines->setActive(signal.IsEnable);
    }
}

} // namespace game
