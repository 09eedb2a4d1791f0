/*
 * Places the camera behind its target in each lateUpdate, easing angle, height and distance toward
 * wanted values. The enter signal sets the target and, for a CarController, the readings taken
 * from it; the exit signal clears both, and lateUpdate then returns early. Angle and height are
 * eased from the camera's own transform, while the distance is eased from distance2, which carries
 * over between frames.
 */
#include "game/player/camera/camera_follow.h"

#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/player/player_movement_controller.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/vehicles/car_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace FollowMath {

float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw difference is -340, which becomes +20, so half a step gives 360
    // rather than 180. The result is not wrapped back into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

} // namespace FollowMath

void CameraFollow::start() {
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&CameraFollow::OnPlayerEnterVehicle>(this);
        signalBus->TrySubscribe<&CameraFollow::OnPlayerExitVehicle>(this);
    }
    distance2 = distance;
}

void CameraFollow::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&CameraFollow::OnPlayerEnterVehicle>(this);
        signalBus->TryUnsubscribe<&CameraFollow::OnPlayerExitVehicle>(this);
    }
}

void CameraFollow::OnPlayerEnterVehicle(const game::OnPlayerEnterVehicle& signal) {
    VehicleBase* vehicle = signal.Vehicle.get();
    target = vehicle ? &vehicle->gameObject() : nullptr;
    currentCar = {};
    // Any other vehicle, or null, fails the cast and leaves the readings empty, so the camera
    // keeps the plain distance. The lambdas hold the car weakly and return false or 0 once it is
    // gone.
    if (auto* car = dynamic_cast<CarController*>(vehicle)) {
        engine::Weak<CarController> weak(car);
        currentCar.isReversing = [weak] { return weak && weak->isReversing; };
        currentCar.maxAcceleration = [weak] { return weak ? weak->MaxAcceleration : 0.0f; };
        currentCar.isActive = [weak] { return weak && weak->IsActive; };
    }
}

void CameraFollow::OnPlayerExitVehicle(const game::OnPlayerExitVehicle&) {
    target = {};
    currentCar = {};
}

void CameraFollow::lateUpdate() {
    const engine::GameObject* followed = target.get();
    if (!followed) {
        return;
    }
    const engine::Transform* t = &followed->transform();
    const float dt = static_cast<float>(engine().time().deltaTime);
    const bool hasCar = static_cast<bool>(currentCar.isReversing);
    revert = hasCar && currentCar.isReversing();
    wantedRotationAngle = MovementMath::YawDegrees(t->rotation()) - (revert ? 180.0f : 0.0f);
    if (hasCar && currentCar.isActive && currentCar.isActive()) {
        const float acceleration = currentCar.maxAcceleration ? currentCar.maxAcceleration() : 0.0f;
        // With the default values an acceleration of 30 gives 10 + 30 * 0.026 = 10.78; from 50
        // upwards the cap holds it at 11.3.
        const float wanted = distance + std::min(acceleration, maxSpeedScale) * scaleDistance;
        distance2 += (wanted - distance2) * std::clamp(rotationDamping * dt, 0.0f, 1.0f);
    } else {
        distance2 = distance;
    }
    wantedHeight = t->position().y + height;
    currentRotationAngle = MovementMath::YawDegrees(transform().rotation());
    currentHeight = transform().position().y;
    currentRotationAngle = FollowMath::LerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
    // The clamp keeps a long frame from overshooting: with a damping of 2, a frame of half a
    // second or more lands exactly on the wanted height.
    currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    currentRotation = glm::angleAxis(glm::radians(currentRotationAngle), engine::kUp);
    engine::Vector3 position = t->position() - (currentRotation * engine::kForward) * distance2;
    // The eased height replaces the computed one before the look rotation is taken, so the camera
    // aims from where it really stands.
    position.y = currentHeight;
    transform().setPosition(position);
    if (shouldRotate) {
        transform().setRotation(engine::lookRotation(t->position() - position));
    }
}

} // namespace game
