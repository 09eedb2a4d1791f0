/*
 * Turns presses, drags and releases into writes to one control path of the input system. The UI
 * overloads flip the event's y and forward to the virtual PointerEvent overloads, where the stick
 * and the touch pad differ. Both follow a single pointer through activePointer_, -1 when idle, so
 * a drag or release counts only after an accepted press. Letting go, by release or by disabling,
 * clears that pointer and then sends zero.
 */
#include "engine/input/on_screen_control.h"

namespace engine {

namespace {

// UI (10, 30) becomes (10, -30), so a move to UI y 20 gives -20 - (-30) = +10, upwards. No screen
// height is needed, since the controls use positions only as differences.
PointerEvent fromUi(const PointerEventData& event) {
    return PointerEvent{{event.position.x, -event.position.y}, event.pointerId, false};
}

} // namespace

OnScreenControl::OnScreenControl(InputSystem& system, std::string controlPath)
    : system_(system), controlPath_(std::move(controlPath)) {}

void OnScreenControl::setControlPath(std::string path) {
    // Sent while controlPath_ still names the old control; after the move the zero would go to the
    // new path.
    sendDefaultValueToControl();
    controlPath_ = std::move(path);
}

void OnScreenControl::sendValueToControl(Vector2 value) {
    if (InputSystem* system = system_.get(); system && !controlPath_.empty()) {
        system->write(controlPath_, value);
    }
}

void OnScreenControl::sendDefaultValueToControl() {
    sendValueToControl(Vector2{0.0f});
}

void OnScreenControl::onPointerDown(const PointerEventData& event) {
    PointerEvent e = fromUi(event);
    onPointerDown(e);
}

void OnScreenControl::onDrag(const PointerEventData& event) {
    PointerEvent e = fromUi(event);
    onDrag(e);
}

void OnScreenControl::onPointerUp(const PointerEventData& event) {
    PointerEvent e = fromUi(event);
    onPointerUp(e);
}

void OnScreenControl::onDisable() {
    releasePointer();
    sendDefaultValueToControl();
}

OnScreenStick::OnScreenStick(InputSystem& system, std::string controlPath, float movementRange)
    : OnScreenControl(system, std::move(controlPath)), movementRange_(movementRange) {}

void OnScreenStick::onPointerDown(PointerEvent& event) {
    if (isHeld() || !isActiveAndEnabled()) {
        return;
    }
    event.used = true;
    activePointer_ = event.pointerId;
    start_ = event.position;
    handleOffset_ = Vector2{0.0f};
    // Writes the centre value at once; activePointer_ and start_ must be set first, as onDrag
    // checks one and subtracts the other.
    onDrag(event);
}

void OnScreenStick::onDrag(PointerEvent& event) {
    if (event.pointerId != activePointer_ || !isHeld()) {
        return;
    }
    event.used = true;
    Vector2 offset = event.position - start_;
    const float length = glm::length(offset);
    // With range 50, an offset of (60, 80) has length 100 and becomes (30, 40), sent as (0.6,
    // 0.8). A range of zero sends zero instead of dividing by it.
    if (length > movementRange_) {
        offset = movementRange_ > 0.0f ? offset * (movementRange_ / length) : Vector2{0.0f};
    }
    handleOffset_ = offset;
    sendValueToControl(movementRange_ > 0.0f ? offset / movementRange_ : Vector2{0.0f});
}

void OnScreenStick::onPointerUp(PointerEvent& event) {
    if (event.pointerId != activePointer_ || !isHeld()) {
        return;
    }
    event.used = true;
    releasePointer();
    sendDefaultValueToControl();
}

void OnScreenStick::releasePointer() {
    activePointer_ = -1;
    handleOffset_ = Vector2{0.0f};
}

void OnScreenTouchPad::onPointerDown(PointerEvent& event) {
    if (activePointer_ >= 0 || !isActiveAndEnabled()) {
        return;
    }
    event.used = true;
    activePointer_ = event.pointerId;
    previous_ = event.position;
}

void OnScreenTouchPad::onDrag(PointerEvent& event) {
    if (event.pointerId != activePointer_ || activePointer_ < 0) {
        return;
    }
    event.used = true;
    // Raw pixels, not scaled: x going 100, 104, 103 sends 4, then -1.
    lastDelta_ = event.position - previous_;
    previous_ = event.position;
    sendValueToControl(lastDelta_);
}

void OnScreenTouchPad::onPointerUp(PointerEvent& event) {
    if (event.pointerId != activePointer_ || activePointer_ < 0) {
        return;
    }
    event.used = true;
    releasePointer();
    sendDefaultValueToControl();
}

void OnScreenTouchPad::releasePointer() {
    activePointer_ = -1;
    lastDelta_ = Vector2{0.0f};
}

} // namespace engine
