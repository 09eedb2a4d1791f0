#pragma once

#include "engine/scene/weak.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/ui_runtime.h"
#include "game/progress/local_data_handle_service.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>

namespace engine {
class OrbitCamera;
class Transform;
} // namespace engine

namespace game {

class PlayerControl;
class SwitchCameraControl;

// The tutorial's step counter. Each step asks for the next one with NextStepTutorial; the counter goes up at
// once and StartTutorial announces the number after the step's delay (game time). The service lives in the
// world's scope, so every world load starts the chain again at step 1 (the in-game loading screen announces 1).
// It also gives the steps the camera and control switches they need on the rat and its cameras.
class TutorialService : public framework::IInitializable, public framework::di::IDisposable {
public:
    // The runtime gives the frame loop (the step delays and the camera tweens).
    using Dependencies = framework::di::Deps<LocalDataHandleService, framework::IScreenManager, framework::SignalBus,
                                             framework::UIRuntime>;

    TutorialService(std::shared_ptr<LocalDataHandleService> localData,
                    std::shared_ptr<framework::IScreenManager> screenManager,
                    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::UIRuntime> runtime);
    ~TutorialService() override;

    void Initialize() override;
    void Dispose() override;

    std::int32_t CurrentStep = 1;
    engine::Weak<PlayerControl> Player;
    engine::Weak<game::SwitchCameraControl> SwitchCameraControl;
    // Whether the rat's ground check reports ground (false before the rat is known).
    bool PlayerGrounded() const;

    void NextStepTutorial(const game::NextStepTutorial& signal);

    // Camera shots of the steps: the tutorial camera turned (when hardLook) to the axis values over the duration,
    // pointed at the target and made live; the default camera's axes turned; back to the default camera.
    void ChangeCameraTutorial(engine::Transform& lookTarget, bool hardLook, float camX, float camY, float duration);
    void ChangeCameraTutorialY(engine::Transform& lookTarget, float camY, float duration);
    void HardCodeDefaultCameraAxis(float x, float y, float duration);
    void ChangeCameraToPlayer();
    // The live camera stops following the look input, and follows it again at the saved sensitivity's speeds.
    void DisableCameraLook();
    void EnableCameraLook();
    void EnablePlayerMovement(bool canMove);

private:
    void OnInitPlayerControl(const game::OnInitPlayerControl& signal);
    void OnInitCameraControl(const game::OnInitCameraControl& signal);
    void OnDisableLookCamera(const TutorialDisableLookCameraSignal&) { DisableCameraLook(); }
    void OnEnableLookCamera(const TutorialEnableLookCameraSignal&) { EnableCameraLook(); }
    void OnDisableControl(const TutorialDisableControlSignal&) { EnablePlayerMovement(false); }
    void OnEnableControl(const TutorialEnableControlSignal&) { EnablePlayerMovement(true); }

    engine::Task<void> AnnounceAfter(float seconds, engine::CancellationToken token);
    // The camera switcher; null, with an error naming the operation, before it has announced itself.
    game::SwitchCameraControl* Switcher(const char* operation) const;
    PlayerControl* Hub(const char* operation) const;
    void TweenAxes(engine::OrbitCamera& camera, const float* x, float y, float duration);
    void PointAndSwitch(game::SwitchCameraControl& switcher, engine::Transform& lookTarget);

    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::UIRuntime> runtime_;
    engine::CancellationSource waits_;
    engine::Tween horizontalTween_;
    engine::Tween verticalTween_;
    // A step that asks twice in one frame (two handlers of one tap) moves the chain on once: a second request
    // before anything was announced in the same frame is dropped.
    std::int64_t acceptedFrame_ = -1;
    bool announcedSinceAccepted_ = true;
    bool subscribed_ = false;
};

} // namespace game
