/*
 * Declares a component that gets its bus through Inject and toggles an object it holds only
 * weakly.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/camera_signals.h"

#include <memory>

namespace game {

// Shows the speed lines while a mini-game's speed boost runs.
class CameraEffectControl : public framework::InjectableComponent<CameraEffectControl> {
public:
    // Has to run before start, which subscribes only when the bus is already there.
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<engine::GameObject> SpeedEffect;

    void OnSpeedEffect(const CameraSpeedEffectSignal& signal);

protected:
    void start() override;
    void onDestroy() override;

private:
    // Lets onDestroy skip unsubscribing when start found no bus.
    bool subscribed_ = false;
};

} // namespace game
