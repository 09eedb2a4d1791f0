/*
 * Drives the tutorial chain and the camera and control changes its steps ask for. A
 * NextStepTutorial request raises the counter and starts a cancellable wait, after which
 * StartTutorial is fired with the current number. The player and the camera switcher arrive by
 * signal and are held weakly, so the methods look them up on use and do nothing to them when they
 * are absent. Camera shots share one horizontal and one vertical tween, so a new shot replaces the
 * movement still running on the axes it sets.
 */
#include "game/tutorial/tutorial_service.h"

#include "engine/camera/orbit_camera.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/player_control.h"
#include "game/progress/service_trace.h"

#include <string>

namespace game {

TutorialService::TutorialService(std::shared_ptr<LocalDataHandleService> localData,
                                 std::shared_ptr<framework::IScreenManager> screenManager,
                                 std::shared_ptr<framework::SignalBus> signalBus,
                                 std::shared_ptr<framework::UIRuntime> runtime)
    : localData_(std::move(localData)), screenManager_(std::move(screenManager)), signalBus_(std::move(signalBus)),
      runtime_(std::move(runtime)) {}

TutorialService::~TutorialService() {
    // Covers destruction without a prior Dispose, so no pending announcement outlives the service
    // whose members it uses.
    waits_.cancel();
}

void TutorialService::Initialize() {
    detail::announce("TutorialService");
    CurrentStep = 1;
    signalBus_->Subscribe<&TutorialService::OnInitPlayerControl>(this);
    signalBus_->Subscribe<&TutorialService::OnInitCameraControl>(this);
    signalBus_->Subscribe<&TutorialService::OnDisableLookCamera>(this);
    signalBus_->Subscribe<&TutorialService::OnEnableLookCamera>(this);
    signalBus_->Subscribe<&TutorialService::NextStepTutorial>(this);
    signalBus_->Subscribe<&TutorialService::OnDisableControl>(this);
    signalBus_->Subscribe<&TutorialService::OnEnableControl>(this);
    // Lets Dispose unsubscribe exactly once, and skip the bus when Initialize was not reached.
    subscribed_ = true;
}

void TutorialService::Dispose() {
    // Pending step announcements end with the service; they would otherwise fire on a bus that is gone.
    waits_.cancel();
    // The tweens live in the engine's tween system, so they have to be ended here rather than left
    // to run on.
    horizontalTween_.kill();
    verticalTween_.kill();
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    signalBus_->TryUnsubscribe<&TutorialService::OnInitPlayerControl>(this);
    signalBus_->TryUnsubscribe<&TutorialService::OnInitCameraControl>(this);
    signalBus_->TryUnsubscribe<&TutorialService::OnDisableLookCamera>(this);
    signalBus_->TryUnsubscribe<&TutorialService::OnEnableLookCamera>(this);
    signalBus_->TryUnsubscribe<&TutorialService::NextStepTutorial>(this);
    signalBus_->TryUnsubscribe<&TutorialService::OnDisableControl>(this);
    signalBus_->TryUnsubscribe<&TutorialService::OnEnableControl>(this);
}

bool TutorialService::PlayerGrounded() const {
    // The weak reference is empty before the player announces itself and again after it is
    // destroyed; both cases read as not grounded.
    const PlayerControl* player = Player.get();
    return player && player->IsGrounded();
}

void TutorialService::OnInitPlayerControl(const game::OnInitPlayerControl& signal) {
    // A later announcement replaces the earlier player, so the service follows the latest one.
    Player = signal.Control;
}

void TutorialService::OnInitCameraControl(const game::OnInitCameraControl& signal) {
    SwitchCameraControl = signal.Control;
}

void TutorialService::NextStepTutorial(const game::NextStepTutorial& signal) {
    const std::int64_t frame = runtime_->engine->time().frameCount;
    // Two requests in one frame at step 3 move the counter to 4 once, and the second is dropped.
    // If step 4 has already been announced in that frame, its own request is accepted and the
    // counter goes to 5, which lets finished steps pass on quickly.
    if (frame == acceptedFrame_ && !announcedSinceAccepted_) {
        engine::log::warning("A second request for the next tutorial step in one frame is ignored");
        return;
    }
    acceptedFrame_ = frame;
    announcedSinceAccepted_ = false;
    // The counter rises before the delay, so CurrentStep can be ahead of the last announced step
    // while a wait is pending.
    ++CurrentStep;
    engine::log::error("Current step: " + std::to_string(CurrentStep));
    // The wait runs on the frame loop's scheduler, whoever fired the request.
    engine::Scheduler::Scope scope(runtime_->engine->scheduler());
    // The pending waits share one cancellation source, so a single cancel reaches them all.
    engine::fireAndForget(AnnounceAfter(signal.delayDuration, waits_.token()));
}

engine::Task<void> TutorialService::AnnounceAfter(float seconds, engine::CancellationToken token) {
    co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
    // Set before firing, because a finished step can ask for the next one from inside its
    // StartTutorial handler. With the flag still false, that request would count as a duplicate in
    // the same frame and the chain would stall.
    announcedSinceAccepted_ = true;
    // The number is read when the wait ends, not when it began.
    signalBus_->Fire(StartTutorial{CurrentStep});
}

game::SwitchCameraControl* TutorialService::Switcher(const char* operation) const {
    game::SwitchCameraControl* switcher = SwitchCameraControl.get();
    if (!switcher) {
        engine::log::error(std::string(operation) + ": the player's cameras have not started");
    }
    return switcher;
}

PlayerControl* TutorialService::Hub(const char* operation) const {
    PlayerControl* player = Player.get();
    // Logs and returns null rather than throwing, so a control request made too early is dropped
    // and the caller carries on.
    if (!player) {
        engine::log::error(std::string(operation) + ": the player has not started");
    }
    return player;
}

void TutorialService::TweenAxes(engine::OrbitCamera& camera, const float* x, float y, float duration) {
    auto& tweens = runtime_->engine->tweens();
    // The tween callbacks run long after this call returns, so they hold the camera weakly and
    // check it at each use instead of keeping a reference that could dangle.
    engine::Weak<engine::OrbitCamera> target(&camera);
    auto alive = [target] { return static_cast<bool>(target); };
    // A null x leaves the horizontal axis alone, including a tween already running on it. The
    // value is copied into the tween here, so the pointer need not outlive the call.
    if (x) {
        horizontalTween_.kill();
        horizontalTween_ = tweens
                               .to<float>([target] { return target ? target->horizontalAxis.value : 0.0f; },
                                          [target](const float& v) {
                                              if (target) {
                                                  target->horizontalAxis.value = v;
                                              }
                                          },
                                          *x, duration)
                               .setTarget(alive);
    }
    // The handle is shared by all cameras: turning the default camera also ends a vertical move
    // still running on the tutorial camera.
    verticalTween_.kill();
    verticalTween_ = tweens
                         .to<float>([target] { return target ? target->verticalAxis.value : 0.0f; },
                                    [target](const float& v) {
                                        if (target) {
                                            target->verticalAxis.value = v;
                                        }
                                    },
                                    y, duration)
                         .setTarget(alive);
}

void TutorialService::PointAndSwitch(game::SwitchCameraControl& switcher, engine::Transform& lookTarget) {
    // The target is set before the switch, so the tutorial camera is already aimed when it goes
    // live. Without a tutorial camera the switch is still requested.
    if (auto* camera = switcher.TutorialCamera.get()) {
        camera->lookAt = &lookTarget.gameObject();
    }
    switcher.OnChangeCamera(SwitchCameraSignal{CameraPlayerState::Tutorial});
}

void TutorialService::ChangeCameraTutorial(engine::Transform& lookTarget, bool hardLook, float camX, float camY,
                                           float duration) {
    auto* switcher = Switcher("ChangeCameraTutorial");
    if (!switcher) {
        return;
    }
    // Without hardLook the axes keep their values and camX, camY and duration go unused, but the
    // camera is still aimed and made live.
    if (auto* camera = switcher->TutorialCamera.get(); camera && hardLook) {
        TweenAxes(*camera, &camX, camY, duration);
    }
    PointAndSwitch(*switcher, lookTarget);
}

void TutorialService::ChangeCameraTutorialY(engine::Transform& lookTarget, float camY, float duration) {
    auto* switcher = Switcher("ChangeCameraTutorialY");
    if (!switcher) {
        return;
    }
    if (auto* camera = switcher->TutorialCamera.get()) {
        // The null x keeps the current horizontal angle, so only the height of the view changes.
        TweenAxes(*camera, nullptr, camY, duration);
    }
    PointAndSwitch(*switcher, lookTarget);
}

void TutorialService::HardCodeDefaultCameraAxis(float x, float y, float duration) {
    auto* switcher = Switcher("HardCodeDefaultCameraAxis");
    // Turns the default camera's axes without making it live; ChangeCameraToPlayer does that
    // separately.
    if (auto* camera = switcher ? switcher->DefaultCamera.get() : nullptr) {
        TweenAxes(*camera, &x, y, duration);
    }
}

void TutorialService::ChangeCameraToPlayer() {
    if (auto* switcher = Switcher("ChangeCameraToPlayer")) {
        switcher->OnChangeCamera(SwitchCameraSignal{CameraPlayerState::Default});
    }
}

namespace {

void StopLookInput(engine::OrbitCamera& camera) {
    // Both the last input reading and the name of the input are cleared, so neither a leftover
    // value nor new input is left on the axis.
    for (auto* axis : {&camera.horizontalAxis, &camera.verticalAxis}) {
        axis->inputValue = 0.0f;
        axis->inputAxisName.clear();
    }
}

} // namespace

void TutorialService::DisableCameraLook() {
    auto* switcher = Switcher("DisableCameraLook");
    // Acts on the camera that is live at the time of the call; a later camera switch is not
    // covered.
    auto* camera = switcher ? switcher->CurrentCamera.get() : nullptr;
    if (!camera) {
        return;
    }
    StopLookInput(*camera);
    camera->horizontalAxis.maxSpeed = 0.0f;
    camera->verticalAxis.maxSpeed = 0.0f;
}

void TutorialService::EnableCameraLook() {
    auto* switcher = Switcher("EnableCameraLook");
    if (!switcher) {
        return;
    }
    // The input reset needs a live camera, but the sensitivity below is sent to the switcher
    // either way.
    if (auto* camera = switcher->CurrentCamera.get()) {
        StopLookInput(*camera);
    }
    // The speeds come back from the saved sensitivity, not from what the camera had before.
    switcher->OnChangeSens(OnChangeSensitive{localData_->Sensitivity()});
}

void TutorialService::EnablePlayerMovement(bool canMove) {
    // The operation name follows the flag, so the logged error tells which request came before the
    // player was known.
    auto* player = Hub(canMove ? "EnableControl" : "DisableControl");
    if (!player) {
        return;
    }
    if (canMove) {
        player->EnableControl();
    } else {
        player->DisableControl();
    }
}

} // namespace game
