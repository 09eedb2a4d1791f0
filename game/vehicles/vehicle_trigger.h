#pragma once

#include "engine/physics/collision_listeners.h"
#include "engine/scene/component.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"

#include <memory>

namespace game {

class VehicleBase;

// A vehicle's entry zone: offers the enter button to a rat that is alive, empty-handed and on foot, once the
// vehicle is unlocked. Only walking in offers it: leaving a vehicle inside its zone does not bring it back.
class VehicleTrigger : public engine::CloneableComponent<VehicleTrigger>,
                       public framework::IInjectable,
                       public engine::ITriggerListener {
public:
    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<VehicleBase> Vehicle;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void awake() override;
    void start() override;
};

} // namespace game
