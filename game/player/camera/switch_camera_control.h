#pragma once

#include "engine/camera/orbit_camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/camera_player_state.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/camera_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

class FreelookCameraControl;

// Makes one of the four orbit cameras around the rat live by priority, handing the orbit angles over so that a
// switch does not jump; applies the look sensitivity, the mini-games' fixed angles and the re-centring after a
// revival; retargets the live camera and tweens its field of view.
class SwitchCameraControl : public framework::InjectableComponent<SwitchCameraControl> {
public:
    static constexpr int kIdlePriority = 10;
    static constexpr int kLivePriority = 15;

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData) {
        signalBus = std::move(bus);
        localDataHandleService = std::move(localData);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    engine::Weak<engine::OrbitCamera> DefaultCamera;
    engine::Weak<engine::OrbitCamera> WeaponCamera;
    engine::Weak<engine::OrbitCamera> TutorialCamera;
    engine::Weak<engine::OrbitCamera> VehicleCamera;
    // The live camera; when unset, the default camera stands for it.
    engine::Weak<engine::OrbitCamera> CurrentCamera;
    CameraPlayerState CurrentCameraState = CameraPlayerState::Default;
    engine::Weak<engine::OrbitCamera> targetCamera;
    engine::Weak<game::FreelookCameraControl> FreelookCameraControl;
    float OriginalFOV = 40.0f;
    engine::Tween fovTween;
    float fovLerpDuration = 1.0f;

    void OnChangeCamera(const SwitchCameraSignal& signal);
    void OnChangeLookAt(engine::Transform& target);
    void OnLerpFOV(float fieldOfView);
    void ActiveAllCam(bool active);
    void OnChangeSens(const OnChangeSensitive& signal);
    void ChangeDCameraAngle(const OnChangeCameraAngle& signal);
    void OnRevive(const OnPlayerRevive&);
    void Change(CameraPlayerState state);
    void OnEnterVehicle() { OnChangeCamera(SwitchCameraSignal{CameraPlayerState::Vehicle}); }
    void OnExitVehicle() { OnChangeCamera(SwitchCameraSignal{CameraPlayerState::Default}); }

    engine::OrbitCamera* cameraOf(CameraPlayerState state) const;
    engine::OrbitCamera* liveCamera() const;

protected:
    void start() override;
    void onDestroy() override;

private:
    bool subscribed_ = false;
};

} // namespace game
