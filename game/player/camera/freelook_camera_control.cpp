/*
 * Turns pointer drags into input values on an orbit camera's two axes. A press claims the drag and
 * stores its starting point, onDrag writes the inputs from the movement since the last event, and
 * update zeroes them when the movement stops. Positions are compared in the drag area's own
 * coordinates, and the camera is taken from the switcher that start finds in the scene.
 */
#include "game/player/camera/freelook_camera_control.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/player/camera/switch_camera_control.h"
#include "game/player/input/ui_points.h"

#include <glm/geometric.hpp>

namespace game {

void FreelookCameraControl::start() {
    // The link is set both ways. Without a switcher the camera is not assigned here, and the null
    // checks elsewhere let drags pass without effect.
    if (auto* switcher = engine().scenes().findObjectOfType<game::SwitchCameraControl>()) {
        SwitchCameraControl = switcher;
        switcher->FreelookCameraControl = this;
        CamFreeLook = switcher->DefaultCamera;
    }
}

void FreelookCameraControl::Init(std::shared_ptr<framework::SignalBus> bus) {
    // A repeated Init must leave the old bus before the pointer is replaced, or the handler would
    // stay subscribed there.
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&FreelookCameraControl::OnTutorialDisableControl>(this);
    }
    signalBus = std::move(bus);
    subscribed_ = signalBus && signalBus->TrySubscribe<&FreelookCameraControl::OnTutorialDisableControl>(this);
}

void FreelookCameraControl::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&FreelookCameraControl::OnTutorialDisableControl>(this);
    }
}

bool FreelookCameraControl::localPoint(engine::Vector2 screen, engine::Vector2& local) const {
    const engine::Image* area = ImgCamControlArea.get();
    const auto* rect = area ? area->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        rect = gameObject().getComponent<engine::RectTransform>();
    }
    if (!rect) {
        return false;
    }
    const engine::Vector2 topDown = UiPoints::LocalPointIn(*rect, screen);
    local = engine::Vector2{topDown.x, -topDown.y}; // the area's own coordinates run upwards
    return true;
}

void FreelookCameraControl::zeroInput() {
    if (auto* camera = CamFreeLook.get()) {
        camera->horizontalAxis.inputValue = 0.0f;
        camera->verticalAxis.inputValue = 0.0f;
    }
}

void FreelookCameraControl::onPointerDown(const engine::PointerEventData& event) {
    // A second finger is ignored while the first one drags, so it can't move the stored point and
    // make the camera jump.
    if (isDragging) {
        return;
    }
    if (!localPoint(event.position, lastDragPos)) {
        return;
    }
    isDragging = true;
    activePointerId = event.pointerId;
    if (auto* camera = CamFreeLook.get()) {
        camera->horizontalAxis.inputAxisName.clear();
        camera->verticalAxis.inputAxisName.clear();
    }
}

void FreelookCameraControl::onDrag(const engine::PointerEventData& event) {
    if (!isDragging || event.pointerId != activePointerId) {
        return;
    }
    engine::Vector2 local;
    if (!localPoint(event.position, local)) {
        return;
    }
    // Movement is measured from the previous event, not from the press: 30 units to the right at a
    // sensitivity of 0.1 give a horizontal input of 3.
    const engine::Vector2 delta = local - lastDragPos;
    if (auto* camera = CamFreeLook.get()) {
        camera->horizontalAxis.inputValue = sensitivity * delta.x;
        camera->verticalAxis.inputValue = sensitivity * delta.y;
    }
    lastDelta = delta;
    lastDragPos = local;
}

void FreelookCameraControl::update() {
    if (isDragging) {
        // The dot product is a squared length, so 0.01 means a movement under 0.1 units. Clearing
        // lastDelta afterwards makes a frame without a drag event count as rest.
        if (glm::dot(lastDelta, lastDelta) < 0.01f) {
            zeroInput();
        }
        lastDelta = engine::Vector2{0.0f};
    } else {
        zeroInput();
    }
}

void FreelookCameraControl::onPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != activePointerId) {
        return;
    }
    isDragging = false;
    activePointerId = 0;
    zeroInput();
}

void FreelookCameraControl::ResetByEndDrag() {
    isDragging = false;
    zeroInput();
}

void FreelookCameraControl::DisableCameraLook() {
    // With the flag off, a finger that is still down has no further effect; only a new press
    // starts turning again.
    isDragging = false;
    zeroInput();
}

} // namespace game
