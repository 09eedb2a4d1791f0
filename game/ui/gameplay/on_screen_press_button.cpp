/*
 * Lets one pointer at a time own the button, from the press that claims it to that same pointer's
 * release.
 */
#include "game/ui/gameplay/on_screen_press_button.h"

namespace game {

void OnScreenPressButton::onPointerDown(engine::PointerEvent& event) {
    // A second finger is turned away, so lifting it cannot end the first one's hold.
    if (isHeld() || !isActiveAndEnabled()) {
        return;
    }
    event.used = true;
    activePointer_ = event.pointerId;
    sendValueToControl(1.0f);
}

void OnScreenPressButton::onDrag(engine::PointerEvent& event) {
    if (event.pointerId == activePointer_) {
        event.used = true;
    }
}

void OnScreenPressButton::onPointerUp(engine::PointerEvent& event) {
    if (event.pointerId != activePointer_) {
        return;
    }
    event.used = true;
    activePointer_ = -1;
    sendDefaultValueToControl();
}

} // namespace game
