/*
 * Turns one finger's drag into a stick value. The first press sets startPos and the finger's id,
 * drags measure from that origin and send the offset as a fraction of movementRange, and release
 * clears both and glides the parts home. An empty startPos is what marks the stick as free for a
 * new finger.
 */
#include "game/player/input/on_screen_joy_stick.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/player/input/ui_points.h"

#include <glm/geometric.hpp>

namespace game::Orvyn::Lib {

void OnScreenJoyStick::start() {
    if (!handle) {
        handle = gameObject().getComponent<engine::RectTransform>();
    }
    if (auto* h = handle.get()) {
        // Read before a drag can move the handle; handle and background both return to this point
        // later.
        defaultPos = h->anchoredPosition;
    }
}

void OnScreenJoyStick::update() {
    // A finger lifted where no pointer-up reached the stick (off the screen) still lets go.
    if (isDragging && engine().extension<engine::UiSystem>().touches().empty()) {
        release();
    }
}

void OnScreenJoyStick::onPointerDown(const engine::PointerEventData& event) {
    tweenerHandle.kill();
    tweenerBG.kill();
    isDragging = true;
    // A second finger skips this block, and onDrag then turns it away by its id.
    if (!startPos) {
        auto* h = handle.get();
        startPos = h ? UiPoints::AnchoredPositionAt(*h, event.position) : event.position;
        tweenerBG = moveRect(backGround, *startPos, 0.2, engine::Ease::OutBack);
        _activeTouchId = event.pointerId;
    }
    onDrag(event);
}

void OnScreenJoyStick::onDrag(const engine::PointerEventData& event) {
    if (!isDragging || event.pointerId != _activeTouchId || !startPos) {
        return;
    }
    auto* h = handle.get();
    const engine::Vector2 at = h ? UiPoints::AnchoredPositionAt(*h, event.position) : event.position;
    engine::Vector2 d = at - *startPos;
    const float length = glm::length(d);
    // With a range of 50, an offset of (60, 80) is 100 long and is halved to (30, 40); the value
    // sent is (0.6, -0.8).
    if (length > movementRange && length > 0.0f) {
        d *= movementRange / length;
    }
    tweenerHandle = moveRect(handle, *startPos + d, 0.2, engine::Ease::OutBack);
    const engine::Vector2 value = movementRange > 0.0f ? d / movementRange : engine::Vector2{0.0f};
    sendValueToControl(engine::Vector2{value.x, -value.y});
}

void OnScreenJoyStick::onPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId != _activeTouchId) {
        return;
    }
    release();
}

void OnScreenJoyStick::release() {
    isDragging = false;
    tweenerHandle = moveRect(handle, defaultPos, 0.5, engine::Ease::OutBack);
    tweenerBG = moveRect(backGround, defaultPos, 0.5, engine::Ease::OutBack);
    startPos.reset();
    _activeTouchId = -1;
    sendDefaultValueToControl();
}

} // namespace game::Orvyn::Lib
