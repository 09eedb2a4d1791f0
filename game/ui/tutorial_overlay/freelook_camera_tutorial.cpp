/*
 * Turns drags on the tutorial area into camera movement by lending the camera's axes their input
 * names for a short time. A drag event sets the names and starts a watch routine, which counts
 * down and calls ResetState(). Lifting the finger or the disable signal leads to the same reset.
 * Init() must run first, since it supplies the bus and finds the camera.
 */
#include "game/ui/tutorial_overlay/freelook_camera_tutorial.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/ui/rect_transform.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/shell/ads/game_analytics.h"

#include <cmath>

namespace game {

void FreelookCameraTutorial::Init(std::shared_ptr<framework::SignalBus> bus) {
    // A different bus is left before the pointer is replaced, or the old subscription could no
    // longer be removed. Passing the same bus again keeps the one subscription.
    if (signalBus != bus && subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&FreelookCameraTutorial::OnTutorialDisableControl>(this);
        subscribed_ = false;
    }
    signalBus = std::move(bus);
    if (auto* switcher = engine().scenes().findObjectOfType<game::SwitchCameraControl>()) {
        SwitchCameraControl = switcher;
        CamFreeLook = switcher->DefaultCamera;
    }
    if (!subscribed_ && signalBus) {
        subscribed_ = signalBus->TrySubscribe<&FreelookCameraTutorial::OnTutorialDisableControl>(this);
    }
}

void FreelookCameraTutorial::onDestroy() {
    watch_.stop();
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&FreelookCameraTutorial::OnTutorialDisableControl>(this);
    }
    subscribed_ = false;
}

// Computes no point; it only tells whether the position can be used: the area needs a canvas and
// both coordinates must be finite.
bool FreelookCameraTutorial::ToLocalPoint(engine::Vector2 screen) const {
    const engine::Image* area = ImgCamControlArea.get();
    const auto* rect = area ? area->gameObject().getComponent<engine::RectTransform>() : nullptr;
    // A pointer whose canvas cannot be found has no place on the area.
    return rect && rect->canvas() && std::isfinite(screen.x) && std::isfinite(screen.y);
}

void FreelookCameraTutorial::onPointerDown(const engine::PointerEventData&) {
    IsDragging = false;
    IsPointerDown = true;
    // The stored key makes this a one-time event, and saving at once keeps it so after a restart.
    if (preferences && !preferences->hasKey(kFirstTouchKey)) {
        GameAnalytics::LogEventWithOneParam(std::string(kFirstTouchKey));
        preferences->setInt(kFirstTouchKey, 1);
        preferences->save();
    }
}

void FreelookCameraTutorial::onDrag(const engine::PointerEventData& event) {
    if (ToLocalPoint(event.position)) {
        if (auto* camera = CamFreeLook.get()) {
            camera->horizontalAxis.inputAxisName = MouseXAxis;
            camera->verticalAxis.inputAxisName = MouseYAxis;
        }
        // A hook that has run out clears IsDragging, so the next drag event during the same touch
        // starts a fresh one.
        if (!IsDragging) {
            IsDragging = true;
            StartDragWatch();
        }
    }
    if (signalBus) {
        signalBus->Fire(TutorialSignal{TutorialType::TutorialLook});
    }
}

void FreelookCameraTutorial::StartDragWatch() {
    watch_.stop();
    watch_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        // One hook of the camera lasts while the finger drags, and half a second of game time at most.
        while (IsPointerDown && IsDragging && timeCooldown > 0.0f) {
            co_await engine::nextFrame(token);
            // From 0.5 with frames of 0.125 seconds, the loop ends after four frames.
            timeCooldown -= static_cast<float>(engine().time().deltaTime);
        }
        ResetState();
    });
}

void FreelookCameraTutorial::onPointerUp(const engine::PointerEventData&) {
    IsPointerDown = false;
    ResetState();
}

void FreelookCameraTutorial::ResetState() {
    IsDragging = false;
    if (auto* camera = CamFreeLook.get()) {
        for (auto* axis : {&camera->horizontalAxis, &camera->verticalAxis}) {
            // An axis without a name has no input to read, and zeroing the value drops what the
            // last drag left there.
            axis->inputAxisName.clear();
            axis->inputValue = 0.0f;
        }
    }
    timeCooldown = timeReset;
}

} // namespace game
