#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_signals.h"

#include <functional>
#include <memory>

namespace game {

class CarController;

// The car's follow rig: behind the car at a height, turning after it with damping, a little further back the
// faster the car can go, and looking back the other way while it reverses.
class CameraFollow : public framework::InjectableComponent<CameraFollow> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    bool shouldRotate = true;
    engine::Weak<engine::GameObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float wantedRotationAngle = 0.0f;
    float wantedHeight = 0.0f;
    float currentRotationAngle = 0.0f;
    float currentHeight = 0.0f;
    engine::Quaternion currentRotation = engine::identityRotation();
    bool revert = false;
    float distance2 = 10.0f;
    // The car's readings the rig uses, until the car exists: whether it reverses, its top acceleration, and
    // whether it is active. Empty while no car is entered.
    struct CarReadings {
        std::function<bool()> isReversing;
        std::function<float()> maxAcceleration;
        std::function<bool()> isActive;
    };
    CarReadings currentCar;
    float scaleDistance = 0.026f;
    float maxSpeedScale = 50.0f;

    void OnPlayerEnterVehicle(const game::OnPlayerEnterVehicle& signal);
    void OnPlayerExitVehicle(const game::OnPlayerExitVehicle&);

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool subscribed_ = false;
};

namespace FollowMath {
// Moves an angle toward another by a fraction, the shorter way round (degrees).
float LerpAngle(float from, float to, float t);
} // namespace FollowMath

} // namespace game
