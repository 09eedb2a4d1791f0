/*
 * Flies an unlocked, occupied glider in two loops. fixedUpdate advances the spins and sets the
 * body's velocity from the camera direction; update turns the transform, tilts or spins the visual
 * model and eases the speed back after a spin. The loops share spinUp, spinOffset, spinningOut and
 * forwardSpeed: SpinOut raises the speed and queues a run, StepSpins writes the pose, and EndSpin
 * hands over to the easing in update. The camera is reached through Player, which VehicleBase sets
 * on trigger contact, so without a player the glider is not steered.
 */
#include "game/vehicles/glider_controller.h"

#include "engine/camera/camera.h"
#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/random/random.h"
#include "engine/tween/tween_runner.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/player_control.h"
#include "game/vehicles/player_on_vehicle.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace game {

void GliderController::start() {
    VehicleBase::start();
    // Remembers the configured speed, because forwardSpeed itself changes during spins and the
    // easing after them needs a fixed target.
    originalForwardSpeed = forwardSpeed;
    if (!rb) {
        rb = gameObject().getComponent<engine::Rigidbody>();
    }
}

// Null when there is no player or the player has no camera; callers must check.
engine::Transform* GliderController::CameraTransform() const {
    PlayerControl* rat = Player.get();
    engine::Camera* camera = rat ? rat->MainCamera.get() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

bool GliderController::Grounded() {
    return engine::PhysicsSystem::of(engine())
        .raycast(transform().position(), -engine::kUp, groundCheckDistance, groundLayer, engine::QueryTriggers::Ignore)
        .has_value();
}

// The ray starts at RayPoint and follows that object's own forward direction, not the camera's.
// Without a RayPoint the way counts as clear.
bool GliderController::WallAhead() {
    const engine::GameObject* point = RayPoint.get();
    if (!point) {
        return false;
    }
    return engine::PhysicsSystem::of(engine())
        .raycast(point->transform().position(), point->transform().forward(), ClippingDistance, ClippingMask,
                 engine::QueryTriggers::Ignore)
        .has_value();
}

void GliderController::SetMaterial(const engine::PhysicsMaterial& material) {
    for (const auto& weak : colliders) {
        if (engine::Collider* c = weak.get()) {
            c->setMaterial(material);
        }
    }
}

// Reaches the camera control through the player's seat and does nothing if a link in that chain is
// missing.
void GliderController::LerpFov(float fov) {
    PlayerControl* rat = Player.get();
    PlayerOnVehicle* seat = rat ? rat->OnVehicle.get() : nullptr;
    if (SwitchCameraControl* cameras = seat ? seat->cameraControl.get() : nullptr) {
        cameras->OnLerpFOV(fov);
    }
}

void GliderController::OnEnterVehicle(const OnPlayerEnterVehicle& signal) {
    VehicleBase::OnEnterVehicle(signal);
    if (!IsMine(signal)) {
        return;
    }
    SetMaterial(PlayerOnMaterial);
    // A fade left over from a recent exit would go on lowering the volume and finally stop the
    // sound that starts below.
    flyFade_.kill();
    if (engine::AudioSource* fly = audioFly.get()) {
        fly->setVolume(0.75f);
        fly->play();
    }
}

void GliderController::OnExitVehicle(const OnPlayerExitVehicle& signal) {
    // Exits are not filtered by kind, unlike entries, so this also runs on gliders nobody was
    // sitting in.
    VehicleBase::OnExitVehicle(signal);
    SetMaterial(PlayerOffMaterial);
    flyFade_.kill();
    if (engine::AudioSource* fly = audioFly.get()) {
        // The tween can outlive the glider, so its callbacks hold a weak reference and test it
        // before touching any member.
        engine::Weak<GliderController> self(this);
        // Fades from the current volume rather than from 0.75, so an exit during an earlier fade
        // does not make the sound jump up.
        flyFade_ = engine().tweens()
                       .fromTo(fly->volume(), 0.0f, 1.0,
                               [self](const float& v) {
                                   if (self && self->audioFly) {
                                       self->audioFly->setVolume(v);
                                   }
                               })
                       .setEase(engine::Ease::Linear)
                       .onComplete([self] {
                           if (!self) {
                               return;
                           }
                           for (auto* sound : {self->audioSpin.get(), self->audioFly.get()}) {
                               if (sound) {
                                   sound->stop();
                               }
                           }
                       });
    }
}

void GliderController::fixedUpdate() {
    if (!Flying()) {
        return;
    }
    const float dt = static_cast<float>(engine().time().fixedDeltaTime);
    // Runs before the checks below, so a spin already under way also finishes on the ground or
    // without a camera.
    StepSpins(dt);
    engine::Rigidbody* body = rb.get();
    const engine::Transform* camera = CameraTransform();
    // On the ground the velocity is left as physics has it, which lets the glider come to rest.
    if (!body || !camera || Grounded()) {
        return;
    }
    const engine::Vector3 d = glm::normalize(camera->forward());
    engine::Vector3 velocity = d * forwardSpeed + engine::Vector3{0.0f, fallGravity, 0.0f};
    if (!WallAhead() && glm::length(velocity) > 1e-5f) {
        // Scales the sum back to forwardSpeed, so fallGravity bends the path down without adding
        // speed. Looking level at speed 30 with a fall of -2, the sum is 30.07 long and becomes
        // about 29.93 ahead and 2.0 down. With a wall ahead the sum is used unscaled.
        velocity = glm::normalize(velocity) * forwardSpeed;
    }
    body->setVelocity(velocity);
}

// Advances the runs by one physics step and writes the pose that update blends the model toward.
// With several runs active, the last in the list decides spinUp and spinOffset.
void GliderController::StepSpins(float dt) {
    for (std::size_t i = 0; i < spins_.size();) {
        SpinRun& spin = spins_[i];
        if (std::abs(spin.angle) >= spin.total) {
            // The index stays where it is, because erasing moves the next run into this slot.
            spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
            EndSpin();
            continue;
        }
        // Turns at spinRate until one radian is left, then slows with the remainder. The floor of
        // 0.1 keeps the angle moving so that it really reaches the total. At spinRate 10 that
        // means 10 radians per second at first and 1 at the very end.
        spin.angle += dt * std::clamp(spin.total - std::abs(spin.angle), 0.1f, 1.0f) * spin.direction * spinRate;
        // The up vector rolls about the forward axis: angle 0 gives straight up, a quarter turn to
        // the positive side gives (1, 0, 0).
        spinUp = {std::sin(spin.angle), std::cos(spin.angle), 0.0f};
        const float phase = std::abs(spin.angle) / std::max(spin.total, 0.001f);
        // Half a sine wave over the whole spin: no offset at the start, spinHeight at the halfway
        // point and back to none at the end.
        spinOffset = engine::kUp * spinHeight * std::sin(phase * std::numbers::pi_v<float>);
        ++i;
    }
}

void GliderController::SpinOut() {
    if (engine::AudioSource* sound = audioSpin.get()) {
        sound->play();
    }
    spinningOut = true;
    if (!WallAhead()) {
        // Built from the original speed, so overlapping spins do not multiply each other: 30 times
        // 1.5 is 45 however many are running. Near a wall the speed stays as it is.
        forwardSpeed = originalForwardSpeed * spinBoostMultiplier;
    }
    LerpFov(fovWhenSpin);
    SpinRun spin;
    spin.direction = engine().random().range(0, 2) == 0 ? -1.0f : 1.0f;
    // Full turns in radians, so a spinCount of 1 gives about 6.28.
    spin.total = spinCount * 2.0f * std::numbers::pi_v<float>;
    spins_.push_back(spin);
}

void GliderController::EndSpin() {
    spinningOut = false;
    spinForward = engine::kForward;
    spinUp = engine::kUp;
    spinOffset = engine::Vector3{0.0f};
    PlayerControl* rat = Player.get();
    PlayerOnVehicle* seat = rat ? rat->OnVehicle.get() : nullptr;
    SwitchCameraControl* cameras = seat ? seat->cameraControl.get() : nullptr;
    LerpFov(cameras ? cameras->OriginalFOV : fovWhenSpin);
    // From here update takes over: it eases forwardSpeed back from its present value, and only
    // when that is done does it straighten the model.
    decelerating_ = true;
    decelFrom_ = forwardSpeed;
    decelTime_ = 0.0f;
    posing_ = false;
}

void GliderController::update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    if (decelerating_) {
        decelTime_ += dt;
        // A duration of zero or less would divide badly, so it counts as finished at once. Easing
        // from 45 to 30 over 1 second gives 37.5 after half a second.
        const float t = decelDuration > 0.0f ? std::clamp(decelTime_ / decelDuration, 0.0f, 1.0f) : 1.0f;
        forwardSpeed = decelFrom_ + (originalForwardSpeed - decelFrom_) * t;
        if (t >= 1.0f) {
            decelerating_ = false;
            posing_ = true;
            poseTime_ = 0.0f;
        }
    }
    engine::GameObject* model = visualHolder.get();
    // Without a model the pose stays pending and its clock does not run.
    if (posing_ && model) {
        poseTime_ += dt;
        engine::Transform& m = model->transform();
        if (poseTime_ >= 0.5f) {
            m.setLocalRotation(engine::identityRotation());
            posing_ = false;
        } else {
            // The weight grows from 0 to 1 over half a second and is applied to the already turned
            // rotation, so the model straightens faster than linearly.
            m.setLocalRotation(glm::slerp(m.localRotation(), engine::identityRotation(), std::min(1.0f, 2.0f * poseTime_)));
        }
    }
    if (!Flying()) {
        return;
    }
    const engine::Transform* camera = CameraTransform();
    if (camera && !Grounded()) {
        const engine::Vector3 f = camera->forward();
        const engine::Quaternion wanted = engine::lookRotation(f);
        // The clamp keeps a long frame from turning past the wanted rotation; at rotationSpeed 5 a
        // frame of 0.02 seconds covers a tenth of what is left.
        transform().setRotation(glm::slerp(transform().rotation(), wanted, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
    }
    if (!model) {
        return;
    }
    engine::Transform& m = model->transform();
    const float step = static_cast<float>(engine().time().fixedDeltaTime) * 20.0f;
    if (spinningOut) {
        const engine::Quaternion pose = engine::lookRotation(spinForward, spinUp);
        m.setLocalRotation(glm::slerp(m.localRotation(), pose, std::clamp(step, 0.0f, 1.0f)));
        m.setLocalPosition(m.localPosition() + (spinOffset - m.localPosition()) * std::clamp(step, 0.0f, 1.0f));
        engine::Rigidbody* body = rb.get();
        if (body && !WallAhead()) {
            const engine::Vector3 v = body->velocity();
            body->addForce(engine::Vector3{-spinDecel * v.x, 0.0f, -spinDecel * v.z}, engine::ForceMode::Acceleration);
        }
    } else if (camera) {
        const engine::Vector3 a3 = transform().forward();
        const engine::Vector3 b3 = camera->forward();
        // The signed turn about the vertical, positive toward the right.
        const float a = glm::degrees(std::atan2(a3.z * b3.x - a3.x * b3.z, a3.x * b3.x + a3.z * b3.z));
        // Full tilt is reached at 45 degrees between glider and camera. With maxTiltAngle 30, a
        // camera 22.5 degrees to the right gives a roll of -15, and one 90 degrees to the right
        // still gives -30.
        const float roll = -maxTiltAngle * std::clamp(a / 45.0f, -1.0f, 1.0f);
        const engine::Quaternion wanted = glm::angleAxis(glm::radians(roll), engine::kForward);
        m.setLocalRotation(glm::slerp(m.localRotation(), wanted, std::clamp(tiltSpeed * dt, 0.0f, 1.0f)));
    }
}

} // namespace game
