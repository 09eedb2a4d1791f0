#include "game/vehicles/vehicle_trigger.h"

#include "engine/physics/collider.h"
#include "framework/di/container.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/shell/signals/context_signals.h"
#include "game/tables/game_constants.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"

namespace game {

void VehicleTrigger::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(signalBus);
}

void VehicleTrigger::awake() {
    if (!Vehicle) {
        Vehicle = gameObject().getComponentInParent<VehicleBase>();
    }
}

void VehicleTrigger::start() {
    awake(); // the vehicle may have been added after the zone
}

void VehicleTrigger::onTriggerEnter(engine::Collider& other) {
    VehicleBase* vehicle = Vehicle.get();
    if (!vehicle || !vehicle->IsAvailable || !other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        return;
    }
    PlayerControl* rat = other.gameObject().getComponentInParent<PlayerControl>();
    // A seated rat (driven into another vehicle's zone) is offered nothing: it would enter a second vehicle
    // while still sitting in the first.
    if (!rat || rat->IsDead || rat->IsDriving || rat->IsGliding) {
        return;
    }
    if (const PlayerItemHandler* hand = rat->itemHandler(); hand && hand->IsHoldingItem()) {
        return;
    }
    if (PlayerOnVehicle* seat = rat->OnVehicle.get()) {
        seat->CurrentVehicle = vehicle;
    }
    if (signalBus) {
        signalBus->Fire(OnContextActiveButtonSignal(ButtonType::EnterVehicle));
    }
}

void VehicleTrigger::onTriggerExit(engine::Collider& other) {
    VehicleBase* vehicle = Vehicle.get();
    if (!vehicle || !vehicle->IsAvailable || !other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        return;
    }
    if (signalBus) {
        signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::EnterVehicle));
    }
    // Only this zone's own vehicle is forgotten: a rat seated in one vehicle that passes through another's zone
    // still sits in the first.
    PlayerControl* rat = other.gameObject().getComponentInParent<PlayerControl>();
    PlayerOnVehicle* seat = rat ? rat->OnVehicle.get() : nullptr;
    if (seat && seat->CurrentVehicle.get() == vehicle) {
        seat->CurrentVehicle = {};
    }
}

} // namespace game
