/*
 * Moves the rat onto and off a vehicle in answer to signals. start subscribes the handlers and
 * onDestroy removes them. Entering freezes the rat's body, attaches it to the seat and turns the
 * camera to the vehicle; leaving reverses this, and a mini-game start takes the same path. Death
 * goes the long way round, by firing the exit signal, so that the vehicles hear it too.
 */
#include "game/vehicles/player_on_vehicle.h"

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "framework/di/container.h"
#include "game/player/camera/moving_platform.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/player_control.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/vehicles/vehicle_base.h"
#include "game/world/world_signals.h"

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

// The rotation about the vertical only: pitch and roll taken out.
engine::Quaternion yawOnly(const engine::Quaternion& rotation) {
    engine::Vector3 forward = rotation * engine::kForward;
    forward.y = 0.0f;
    // Looking straight up or down leaves no horizontal direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(forward) < 1e-5f) {
        return engine::identityRotation();
    }
    const engine::Vector3 f = glm::normalize(forward);
    // The angle is measured from forward (0, 0, 1) toward the right: a direction of (1, 0, 0)
    // gives 90 degrees.
    return glm::angleAxis(std::atan2(f.x, f.z), engine::kUp);
}

} // namespace

void PlayerOnVehicle::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(signalBus);
}

void PlayerOnVehicle::start() {
    if (!player) {
        player = gameObject().getComponent<PlayerControl>();
    }
    if (!platform) {
        platform = gameObject().getComponent<MovingPlatform>();
    }
    if (signalBus && !subscribed_) {
        // The two handlers without a parameter need their signal type spelled out; the others
        // reveal it through their own parameter.
        signalBus->Subscribe<OnPlayerEnterVehicle, &PlayerOnVehicle::OnEnterVehicle>(this);
        signalBus->Subscribe<OnPlayerExitVehicle, &PlayerOnVehicle::OnExitVehicle>(this);
        signalBus->Subscribe<&PlayerOnVehicle::OnStartMiniGame>(this);
        signalBus->Subscribe<&PlayerOnVehicle::OnDie>(this);
        subscribed_ = true;
    }
}

void PlayerOnVehicle::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<OnPlayerEnterVehicle, &PlayerOnVehicle::OnEnterVehicle>(this);
        signalBus->TryUnsubscribe<OnPlayerExitVehicle, &PlayerOnVehicle::OnExitVehicle>(this);
        signalBus->TryUnsubscribe<&PlayerOnVehicle::OnStartMiniGame>(this);
        signalBus->TryUnsubscribe<&PlayerOnVehicle::OnDie>(this);
    }
}

void PlayerOnVehicle::LookAt(engine::Transform& target) {
    if (SwitchCameraControl* cameras = cameraControl.get()) {
        cameras->OnChangeLookAt(target);
    }
}

// Entering is only offered in a vehicle's zone; without a vehicle there is nothing to sit on.
void PlayerOnVehicle::OnEnterVehicle() {
    VehicleBase* vehicle = CurrentVehicle.get();
    PlayerControl* rat = player.get();
    if (!vehicle || !rat) {
        return;
    }
    signalBus->Fire(OnContextActiveButtonSignal(ButtonType::Drive));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::GroupButtonNormal));
    signalBus->Fire(OnContextActiveButtonSignal(ButtonType::ExitVehicle));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::EnterVehicle));
    engine::log::error("Enter Vehicle");
    // A kinematic body ignores gravity and forces, so physics does not pull the rat off the seat
    // during the ride.
    if (engine::Rigidbody* body = rat->Rigid.get()) {
        body->setIsKinematic(true);
    }
    // A vehicle without a seat object carries the rat at its own origin.
    engine::GameObject* seat = vehicle->SitPosition.get();
    engine::Transform& sit = seat ? seat->transform() : vehicle->transform();
    if (MovingPlatform* carrier = platform.get()) {
        carrier->AddPlayerToPlatform(sit);
    }
    rat->transform().setPositionAndRotation(sit.position(), sit.rotation());
    // Levels the vehicle before the ride but keeps its heading.
    vehicle->transform().setRotation(yawOnly(vehicle->transform().rotation()));
    LookAt(vehicle->transform());
}

// Does not look at CurrentVehicle, so leaving works even if the zone has already cleared it.
void PlayerOnVehicle::OnExitVehicle() {
    PlayerControl* rat = player.get();
    if (!signalBus || !rat) {
        return;
    }
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::Drive));
    signalBus->Fire(OnContextActiveButtonSignal(ButtonType::GroupButtonNormal));
    signalBus->Fire(OnContextDeactivateButtonSignal(ButtonType::ExitVehicle));
    engine::log::error("Exit Vehicle");
    if (engine::Rigidbody* body = rat->Rigid.get()) {
        body->setIsKinematic(false);
    }
    // The seat may have been tilted, and the rat took over its rotation, so the rat is stood
    // upright again.
    rat->transform().setRotation(yawOnly(rat->transform().rotation()));
    if (MovingPlatform* carrier = platform.get()) {
        carrier->RemovePlayerFromPlatform();
    }
    // Without a child of that name the camera looks at the rat's own origin.
    engine::GameObject* look = rat->gameObject().findChild("CameraLookAt");
    LookAt(look ? look->transform() : rat->transform());
}

// Every vehicle runs its exit, also when the rat was in none.
void PlayerOnVehicle::OnDie(const OnPlayerDie&) {
    if (!signalBus) {
        return;
    }
    // Also comes back to OnExitVehicle above, through this object's own subscription, which frees
    // the rat and the camera.
    signalBus->Fire(OnPlayerExitVehicle{});
    signalBus->Fire(OnContextActiveButtonSignal(ButtonType::GroupButtonNormal));
}

} // namespace game
