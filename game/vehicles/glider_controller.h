/*
 * Declares the glider's tuning values, the references it needs and the state its spins leave
 * between frames. SpinOut is the public trigger, called by VehicleInputController on a press of
 * the spin button; the rest runs from the enter and exit signals and the engine's update calls.
 * Spin state passes from the physics loop to the frame loop through plain members, so a change to
 * one loop has to keep the other in mind.
 */
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/physics/physics_types.h"
#include "engine/tween/tween.h"
#include "game/vehicles/vehicle_base.h"

#include <vector>

namespace game {

// The glider: it flies where the camera looks, sinking slowly, until it touches the ground; a spin hops and
// boosts it for a moment.
class GliderController : public VehicleBase {
public:
    GliderController() { Type = VehicleType::Glider; }
    GliderController(const GliderController& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<GliderController>(*this); }

    // The current speed, raised by a spin and eased back afterwards; originalForwardSpeed holds
    // the resting value.
    float forwardSpeed = 30.0f;
    // A velocity added on each physics step, not an acceleration, so the sinking does not build up
    // over time.
    float fallGravity = -2.0f;
    float rotationSpeed = 5.0f;
    float maxTiltAngle = 30.0f;
    float tiltSpeed = 5.0f;
    engine::LayerMask groundLayer = engine::kAllLayers;
    float groundCheckDistance = 0.3f;
    engine::Weak<engine::Rigidbody> rb;
    engine::Weak<engine::GameObject> visualHolder;
    // Put on the listed colliders when the rat gets in; PlayerOffMaterial replaces it on exit.
    engine::PhysicsMaterial PlayerOnMaterial{0.0f, 0.0f, 0.0f};
    engine::PhysicsMaterial PlayerOffMaterial;
    std::vector<engine::Weak<engine::Collider>> colliders;
    engine::Vector3 spinForward{0.0f, 0.0f, 1.0f};
    engine::Vector3 spinUp{0.0f, 1.0f, 0.0f};
    engine::Vector3 spinOffset{0.0f};
    bool spinningOut = false;
    // Radians per second, before the slowdown over the last radian.
    float spinRate = 10.0f;
    float spinHeight = 1.0f;
    float spinCount = 1.0f;
    float spinDecel = 1.0f;
    float spinBoostMultiplier = 1.5f;
    float decelDuration = 1.0f;
    // Overwritten by start with forwardSpeed, so a value set here beforehand has no effect.
    float originalForwardSpeed = 30.0f;
    float fovWhenSpin = 50.0f;
    engine::Weak<engine::AudioSource> audioSpin;
    engine::Weak<engine::AudioSource> audioFly;
    engine::Weak<engine::GameObject> RayPoint;
    float ClippingDistance = 1.0f;
    engine::LayerMask ClippingMask = engine::kAllLayers;

    // One spin; spins pressed during another run alongside it, each from the original speed.
    void SpinOut();

    void OnEnterVehicle(const OnPlayerEnterVehicle& signal) override;
    void OnExitVehicle(const OnPlayerExitVehicle& signal) override;

protected:
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    // The angle is signed by direction while total is a positive amount, so progress is the
    // absolute angle compared with total. Both are in radians.
    struct SpinRun {
        float direction = 1.0f;
        float total = 0.0f;
        float angle = 0.0f;
    };

    bool Flying() const { return IsAvailable && IsActive; }
    engine::Transform* CameraTransform() const;
    bool Grounded();
    bool WallAhead();
    void SetMaterial(const engine::PhysicsMaterial& material);
    void LerpFov(float fov);
    void StepSpins(float dt);
    void EndSpin();

    std::vector<SpinRun> spins_;
    bool decelerating_ = false;
    float decelFrom_ = 0.0f;
    float decelTime_ = 0.0f;
    bool posing_ = false;
    float poseTime_ = 0.0f;
    engine::Tween flyFade_;
};

} // namespace game
