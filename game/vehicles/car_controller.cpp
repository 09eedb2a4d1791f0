/*
 * Drives a car with wheel colliders while it is being driven. Entering enables the wheels and
 * starts the engine sounds; leaving disables the wheels and fades the sound out. In between,
 * update gathers the input, poses the wheel visuals and sets the engine pitch, and lateUpdate
 * turns that same frame's input into motor, steering, brake and grip settings. The anti-roll
 * forces are applied in fixedUpdate, with the physics step. The steps share moveInput, steerInput
 * and the wheel list, and skip wheels whose collider is gone.
 */
#include "game/vehicles/car_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/legacy_input.h"
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

// Straight line from at0 to at1, held at the ends: with 0.2 and 1.0, t = 0.5 gives 0.6 and t = 3
// gives 1.0.
float CarController::LinearCurve::Evaluate(float t) const {
    const float x = std::clamp(t, 0.0f, 1.0f);
    return at0 + (at1 - at0) * x;
}

void CarController::start() {
    VehicleBase::start();
    carRb = gameObject().getComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = carRb.get()) {
        body->setCenterOfMass(CenterOfMass);
    }
}

// Length of the whole velocity, so it is not negative in reverse and includes vertical motion.
// Without a body it is 0.
float CarController::Speed() const {
    const engine::Rigidbody* body = carRb.get();
    return body ? glm::length(body->velocity()) : 0.0f;
}

bool CarController::SpaceHeld() {
    return engine::isKeyHeld(engine::InputSystem::of(engine()), "space");
}

void CarController::SetWheelsEnabled(bool enabled) {
    for (const Wheel& wheel : Wheels) {
        if (engine::WheelCollider* collider = wheel.WheelCollider.get()) {
            collider->setEnabled(enabled);
        }
    }
}

void CarController::OnEnterVehicle(const OnPlayerEnterVehicle& signal) {
    VehicleBase::OnEnterVehicle(signal);
    // The signal also arrives for other vehicles; without this check their drivers would start
    // this car's engine.
    if (!IsMine(signal)) {
        return;
    }
    SetWheelsEnabled(true);
    // Getting back in within the fade's second would otherwise let the old fade lower the volume
    // and stop the sounds started below.
    engineFade_.kill();
    if (engine::AudioSource* start = AudioStart.get()) {
        start->play();
    }
    if (engine::AudioSource* loop = EngineAudio.get()) {
        loop->setVolume(1.0f);
        loop->play();
    }
}

void CarController::OnExitVehicle(const OnPlayerExitVehicle& signal) {
    VehicleBase::OnExitVehicle(signal);
    SetWheelsEnabled(false);
    moveInput = 0.0f;
    engineFade_.kill();
    if (engine::AudioSource* loop = EngineAudio.get()) {
        engine::Weak<CarController> self(this);
        // Fades from the present volume, so a loop that is not at full volume does not jump up
        // first.
        const float from = loop->volume();
        engineFade_ = engine().tweens()
                          .fromTo(from, 0.0f, 1.0,
                                  [self](const float& v) {
                                      if (self && self->EngineAudio) {
                                          self->EngineAudio->setVolume(v);
                                      }
                                  })
                          .setEase(engine::Ease::Linear)
                          .onComplete([self] {
                              if (!self) {
                                  return;
                              }
                              if (auto* start = self->AudioStart.get()) {
                                  start->stop();
                              }
                              // Stopped once the fade has ended, so the loop is not cut off while
                              // it can still be heard.
                              if (auto* loopSound = self->EngineAudio.get()) {
                                  loopSound->stop();
                              }
                          });
    }
}

void CarController::update() {
    if (!Driving()) {
        return;
    }
    // With Control set, the keyboard axes are not read, so moveInput and steerInput keep the
    // values written from elsewhere.
    if (!Control) {
        const engine::InputSystem& input = engine::InputSystem::of(engine());
        moveInput = engine::inputAxis(input, "Vertical");
        steerInput = engine::inputAxis(input, "Horizontal");
    }
    for (const Wheel& wheel : Wheels) {
        engine::WheelCollider* collider = wheel.WheelCollider.get();
        engine::GameObject* visual = wheel.WheelVisual.get();
        if (collider && visual) {
            engine::Vector3 position;
            engine::Quaternion rotation;
            // The collider's pose includes suspension travel, steering and spin, so the visual
            // follows all three.
            collider->getWorldPose(position, rotation);
            visual->transform().setPositionAndRotation(position, rotation);
        }
    }
    if (engine::AudioSource* loop = EngineAudio.get()) {
        // Pitch rises linearly with speed and reaches MaxPitch at SpeedAudio; the clamp holds it
        // there at higher speeds.
        loop->setPitch(MinPitch + (MaxPitch - MinPitch) * std::clamp(Speed() / SpeedAudio, 0.0f, 1.0f));
    }
}

void CarController::lateUpdate() {
    if (!Driving()) {
        return;
    }
    Move();
    Steer();
    Brake();
    Drift();
}

void CarController::Move() {
    // The curve is read by the share of speed still unused: 1 at a standstill, 0.75 at a quarter
    // of MaxSpeed, and 0 at MaxSpeed or above.
    const float f = AccelerationCurve.Evaluate(1.0f - std::clamp(Speed() / MaxSpeed, 0.0f, 1.0f));
    const float dt = static_cast<float>(engine().time().deltaTime);
    for (const Wheel& wheel : Wheels) {
        if (engine::WheelCollider* collider = wheel.WheelCollider.get()) {
            collider->setMotorTorque(moveInput * 600.0f * MaxAcceleration * f * dt);
        }
    }
    // Follows the throttle, not the motion: a car rolling backwards without throttle does not
    // count as reversing.
    isReversing = moveInput < -0.1f;
}

void CarController::Steer() {
    const float wanted = steerInput * TurnSensitivity * MaxSteerAngle;
    for (const Wheel& wheel : Wheels) {
        engine::WheelCollider* collider = wheel.WheelCollider.get();
        if (collider && wheel.axel == Axel::Front) {
            // Closes 60% of the remaining angle on each call, which smooths the steering: towards
            // 30 degrees from 0 it goes 18, 25.2, 28.08.
            collider->setSteerAngle(collider->steerAngle() + (wanted - collider->steerAngle()) * 0.6f);
        }
    }
}

// With no throttle the car brakes by itself.
void CarController::Brake() {
    const bool braking = SpaceHeld() || std::abs(moveInput) < 1e-6f;
    // The torque is written on every call, so the 0 is what releases the brake once the throttle
    // is used again.
    const float torque = braking ? BrakeAcceleration * 300.0f * static_cast<float>(engine().time().deltaTime) : 0.0f;
    for (const Wheel& wheel : Wheels) {
        if (engine::WheelCollider* collider = wheel.WheelCollider.get()) {
            collider->setBrakeTorque(torque);
        }
    }
}

void CarController::Drift() {
    // Space both brakes and drifts; steering beyond half drifts on its own. NormalStiffness is
    // written back as soon as neither holds.
    IsDrifting = SpaceHeld() || std::abs(steerInput) > 0.5f;
    for (const Wheel& wheel : Wheels) {
        if (engine::WheelCollider* collider = wheel.WheelCollider.get()) {
            collider->setSidewaysStiffness(IsDrifting ? DriftStiffness : NormalStiffness);
        }
    }
}

void CarController::fixedUpdate() {
    if (Driving()) {
        AntiRoll();
    }
}

// Works against body roll one axle at a time by comparing the load on its two wheels and pushing
// the body at each wheel in opposite directions.
void CarController::AntiRoll() {
    engine::Rigidbody* body = carRb.get();
    if (!body) {
        return;
    }
    for (const Axel axle : {Axel::Front, Axel::Rear}) {
        std::vector<engine::WheelCollider*> pair;
        for (const Wheel& wheel : Wheels) {
            if (wheel.axel == axle && wheel.WheelCollider) {
                pair.push_back(wheel.WheelCollider.get());
            }
        }
        // The comparison needs exactly two wheels, so an axle with a missing collider gets no
        // force.
        if (pair.size() != 2) {
            continue;
        }
        const auto hitA = pair[0]->getGroundHit();
        const auto hitB = pair[1]->getGroundHit();
        // Despite its name the value falls as the load rises: force 6000 on a spring of 20000
        // gives 0.7, and 12000 gives 0.4. A wheel off the ground counts as fully unloaded, 1; so
        // does one without spring force, which avoids dividing by zero.
        const auto compression = [](const engine::WheelCollider& w, const auto& hit) {
            return hit && w.spring() > 0.0f ? 1.0f - hit->force / w.spring() : 1.0f;
        };
        // With 0.7 and 0.4, r is 0.3 * AntiRollForce. For a positive AntiRollForce the body is
        // pushed down at the lighter first wheel and up at the heavier second one, which levels
        // it.
        const float r = (compression(*pair[0], hitA) - compression(*pair[1], hitB)) * AntiRollForce;
        // A wheel in the air still counts in the difference, but no force is applied at it.
        if (hitA) {
            body->addForceAtPosition(pair[0]->transform().up() * -r, pair[0]->transform().position());
        }
        if (hitB) {
            body->addForceAtPosition(pair[1]->transform().up() * r, pair[1]->transform().position());
        }
    }
}

} // namespace game
