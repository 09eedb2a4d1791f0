/*
 * Declares the car as a kind of VehicleBase: wheel references, tuning values and the two input
 * floats that VehicleInputController writes straight into. The Type set in the constructor is what
 * IsMine compares, so the car reacts to enter signals of kind Car. A clone keeps the tuning and
 * references declared here, while the base copy constructor leaves the lock and seat flags at
 * false.
 */
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "engine/tween/tween.h"
#include "game/vehicles/vehicle_base.h"

#include <boost/describe/enum.hpp>
#include <vector>

namespace game {

// The car, driven on its wheel colliders: from the on-screen buttons, or (Control off) from the keyboard's
// "Vertical" and "Horizontal" axes, the space key braking and drifting.
class CarController : public VehicleBase {
public:
    enum class Axel : std::int32_t { Front = 0, Rear = 1 };

    struct Wheel {
        // Weak references: a wheel does not keep its visual or its collider alive, so both need a
        // null check before use.
        engine::Weak<engine::GameObject> WheelVisual;
        engine::Weak<engine::WheelCollider> WheelCollider;
        Axel axel = Axel::Front;
    };

    // A straight line from (0, at0) to (1, at1), read between 0 and 1.
    struct LinearCurve {
        // With both ends at 1 the curve is flat.
        float at0 = 1.0f;
        float at1 = 1.0f;
        float Evaluate(float t) const;
    };

    CarController() { Type = VehicleType::Car; }
    CarController(const CarController& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<CarController>(*this); }

    bool Control = true;
    float MaxAcceleration = 30.0f;
    float BrakeAcceleration = 50.0f;
    float TurnSensitivity = 1.0f;
    float MaxSteerAngle = 30.0f;
    float MaxSpeed = 100.0f;
    engine::Vector3 CenterOfMass{0.0f};
    std::vector<Wheel> Wheels;
    float DriftStiffness = 0.5f;
    float NormalStiffness = 1.0f;
    bool IsDrifting = false;
    float AntiRollForce = 5000.0f;
    LinearCurve AccelerationCurve;
    engine::Weak<engine::AudioSource> EngineAudio;
    engine::Weak<engine::AudioSource> AudioStart;
    float MinPitch = 0.8f;
    float MaxPitch = 2.0f;
    float SpeedAudio = 10.0f;
    // The touch buttons write 1 for gas, -1 for brake and 0 on release.
    float moveInput = 0.0f;
    float steerInput = 0.0f;
    engine::Weak<engine::Rigidbody> carRb;
    bool isReversing = false;

    void MoveInput(float input) { moveInput = input; }
    void SteerInput(float input) { steerInput = input; }
    bool CheckRevertDirection() const { return isReversing; }

    void OnEnterVehicle(const OnPlayerEnterVehicle& signal) override;
    void OnExitVehicle(const OnPlayerExitVehicle& signal) override;

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;

private:
    // Sitting in the car is not enough, since OnEnterVehicle sets IsActive without looking at
    // IsAvailable.
    bool Driving() const { return IsAvailable && IsActive; }
    float Speed() const;
    bool SpaceHeld();
    void SetWheelsEnabled(bool enabled);
    void Move();
    void Steer();
    void Brake();
    void Drift();
    void AntiRoll();

    engine::Tween engineFade_;
};

// Boost.Describe only knows the enumerators listed here, so a new Axel value has to be added to
// this list as well.
BOOST_DESCRIBE_ENUM(CarController::Axel, Front, Rear)

} // namespace game
