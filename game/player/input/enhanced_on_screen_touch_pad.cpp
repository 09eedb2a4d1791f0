/*
 * Turns a drag into steps for the on-screen control: each event sends the distance from the
 * previous position, so the press has to record that position first.
 */
#include "game/player/input/enhanced_on_screen_touch_pad.h"

#include "engine/scene/game_object.h"

namespace game {

void EnhancedOnScreenTouchPad::start() {
    canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    if (auto* group = canvasGroup.get()) {
        group->alpha = 0.0f;
    }
}

void EnhancedOnScreenTouchPad::onPointerDown(const engine::PointerEventData& event) {
    prevDelta = event.position;
}

void EnhancedOnScreenTouchPad::onDrag(const engine::PointerEventData& event) {
    dragInput = event.position;
    // Moving from (10, 50) to (14, 44) gives a step of (4, -6), sent as (4, 6).
    touchInput = dragInput - prevDelta;
    sendValueToControl(engine::Vector2{touchInput.x, -touchInput.y}); // upwards on the device
    prevDelta = dragInput;
}

void EnhancedOnScreenTouchPad::onPointerUp(const engine::PointerEventData&) {
    touchInput = engine::Vector2{0.0f};
    sendDefaultValueToControl();
}

} // namespace game
