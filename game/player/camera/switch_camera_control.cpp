/*
 * Chooses which of four orbit cameras is shown by raising its priority above the rest, and sets
 * their angles, look speeds and field of view. A switch request, whether from the signal bus or a
 * direct call, ends in OnChangeCamera, which hands the old camera's pose to the new one and then
 * records it in CurrentCamera. The results of cameraOf and liveCamera can be null and are tested
 * before use. Subscriptions made in start are undone in onDestroy.
 */
#include "game/player/camera/switch_camera_control.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "game/player/camera/freelook_camera_control.h"
#include "game/tables/game_constants.h"

namespace game {

// Gives null for a camera reference that is unset and for a value outside the enum, which falls
// past the switch.
engine::OrbitCamera* SwitchCameraControl::cameraOf(CameraPlayerState state) const {
    switch (state) {
    case CameraPlayerState::Default:
        return DefaultCamera.get();
    case CameraPlayerState::Weapon:
        return WeaponCamera.get();
    case CameraPlayerState::Tutorial:
        return TutorialCamera.get();
    case CameraPlayerState::Vehicle:
        return VehicleCamera.get();
    }
    return nullptr;
}

engine::OrbitCamera* SwitchCameraControl::liveCamera() const {
    engine::OrbitCamera* current = CurrentCamera.get();
    return current ? current : DefaultCamera.get();
}

void SwitchCameraControl::start() {
    if (signalBus) {
        signalBus->Subscribe<&SwitchCameraControl::OnChangeCamera>(this);
        signalBus->Subscribe<&SwitchCameraControl::OnChangeSens>(this);
        signalBus->Subscribe<&SwitchCameraControl::OnRevive>(this);
        signalBus->Subscribe<&SwitchCameraControl::ChangeDCameraAngle>(this);
        subscribed_ = true;
        signalBus->Fire(SetUpCameraMoveSignal{DefaultCamera.get(), this});
    }
    ActiveAllCam(true);
    OnChangeCamera(SwitchCameraSignal{CameraPlayerState::Default});
    // With no data service the sensitivity falls back to 0.5, halfway between the speeds for 0 and
    // 1.
    OnChangeSens(OnChangeSensitive{localDataHandleService ? localDataHandleService->Sensitivity() : 0.5f});
    if (signalBus) {
        signalBus->Fire(OnInitCameraControl{this});
    }
}

void SwitchCameraControl::onDestroy() {
    fovTween.kill();
    // The flag is set only once start has subscribed, so a component destroyed before that leaves
    // the bus alone.
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&SwitchCameraControl::OnChangeCamera>(this);
        signalBus->TryUnsubscribe<&SwitchCameraControl::OnChangeSens>(this);
        signalBus->TryUnsubscribe<&SwitchCameraControl::OnRevive>(this);
        signalBus->TryUnsubscribe<&SwitchCameraControl::ChangeDCameraAngle>(this);
    }
}

void SwitchCameraControl::OnChangeCamera(const SwitchCameraSignal& signal) {
    // All cameras drop to 10 first, so that the single raise to 15 further down leaves exactly one
    // of them on top.
    for (auto state : {CameraPlayerState::Default, CameraPlayerState::Weapon, CameraPlayerState::Tutorial,
                       CameraPlayerState::Vehicle}) {
        if (auto* c = cameraOf(state)) {
            c->priority = kIdlePriority;
        }
    }
    engine::OrbitCamera* target = cameraOf(signal.State);
    targetCamera = target;
    CurrentCameraState = signal.State;
    // The editor sets the live camera before the first switch; one left unset is taken to be the default camera.
    engine::OrbitCamera* current = liveCamera();
    if (!target) {
        engine::log::error("No camera for the player camera state " + std::to_string(static_cast<int>(signal.State)));
        return;
    }
    target->priority = kLivePriority;
    // The pose must be copied before CurrentCamera is replaced, or the old camera could no longer
    // be found. On a first switch to Default with nothing live yet, both pointers are the default
    // camera and the copy changes nothing.
    if (current) {
        target->horizontalAxis.value = current->horizontalAxis.value;
        // The weapon camera would start at 0.2 here, but the current camera's value replaces it in the same step.
        target->verticalAxis.value = signal.State == CameraPlayerState::Vehicle ? 0.25f : current->verticalAxis.value;
        target->transform().setPosition(current->transform().position());
    }
    target->gameObject().setActive(true);
    CurrentCamera = target;
    if (auto* area = FreelookCameraControl.get()) {
        area->CamFreeLook = target;
    }
    OriginalFOV = target->fieldOfView;
}

void SwitchCameraControl::OnChangeLookAt(engine::Transform& target) {
    if (auto* live = liveCamera()) {
        live->follow = &target.gameObject();
        live->lookAt = &target.gameObject();
    }
}

void SwitchCameraControl::OnLerpFOV(float fieldOfView) {
    // A tween still running would go on writing the same field, so it is stopped first.
    fovTween.kill();
    engine::Weak<SwitchCameraControl> self(this);
    fovTween = engine()
                   .tweens()
                   .to<float>(
                       [self] {
                           // The live camera is looked up on each read and write instead of being
                           // captured, so a switch during the tween sends the remaining steps to
                           // the new camera.
                           auto* live = self ? self->liveCamera() : nullptr;
                           return live ? live->fieldOfView : 0.0f;
                       },
                       [self](const float& v) {
                           if (auto* live = self ? self->liveCamera() : nullptr) {
                               live->fieldOfView = v;
                           }
                       },
                       fieldOfView, fovLerpDuration)
                   .setEase(engine::Ease::OutSine)
                   .setTarget([self] { return static_cast<bool>(self); });
}

void SwitchCameraControl::ActiveAllCam(bool active) {
    for (auto state : {CameraPlayerState::Default, CameraPlayerState::Weapon, CameraPlayerState::Tutorial,
                       CameraPlayerState::Vehicle}) {
        if (auto* c = cameraOf(state)) {
            c->gameObject().setActive(active);
        }
    }
}

// Speed is linear in the value: 0 gives SenX, 1 gives SenX + SenMaxDiffX, and likewise for Y. The
// vehicle camera is left out and keeps its own speeds.
void SwitchCameraControl::OnChangeSens(const OnChangeSensitive& signal) {
    const float v = signal.Value;
    for (auto state : {CameraPlayerState::Default, CameraPlayerState::Weapon, CameraPlayerState::Tutorial}) {
        if (auto* c = cameraOf(state)) {
            c->horizontalAxis.maxSpeed = v * Sensitive::SenMaxDiffX + Sensitive::SenX;
            c->verticalAxis.maxSpeed = v * Sensitive::SenMaxDiffY + Sensitive::SenY;
        }
    }
}

// Turns these three cameras together, whichever is live, so a later switch among them keeps the
// view.
void SwitchCameraControl::ChangeDCameraAngle(const OnChangeCameraAngle& signal) {
    float horizontal = 0.0f;
    switch (signal.Angle) {
    case CameraAngle::Forward:
        horizontal = 0.0f;
        break;
    case CameraAngle::Backward:
        horizontal = 180.0f;
        break;
    case CameraAngle::Left:
        horizontal = -90.0f;
        break;
    case CameraAngle::Right:
        horizontal = 90.0f;
        break;
    }
    for (auto state : {CameraPlayerState::Tutorial, CameraPlayerState::Weapon, CameraPlayerState::Default}) {
        if (auto* c = cameraOf(state)) {
            c->horizontalAxis.value = horizontal;
            c->verticalAxis.value = signal.YAxis;
        }
    }
}

// Only the default camera is turned; a later switch away from it copies these angles on, except
// that the vehicle camera takes its fixed vertical 0.25.
void SwitchCameraControl::OnRevive(const OnPlayerRevive&) {
    if (auto* c = DefaultCamera.get()) {
        c->horizontalAxis.value = 90.0f;
        c->verticalAxis.value = 0.5f;
    }
}

// Goes through the bus so that other subscribers hear of the switch too; the vehicle methods in
// the header call OnChangeCamera directly instead.
void SwitchCameraControl::Change(CameraPlayerState state) {
    if (signalBus) {
        signalBus->Fire(SwitchCameraSignal{state});
    }
}

} // namespace game
