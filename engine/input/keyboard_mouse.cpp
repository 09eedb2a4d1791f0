/*
 * Turns key, button, move and scroll events into writes on the input system's control paths.
 * Buttons and keys are written as 1 or 0, while moves and scrolls add to the amount already
 * stored, so several events within a frame sum up.
 */
#include "engine/input/keyboard_mouse.h"

#include "engine/input/control_path.h"
#include "engine/input/input_system.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kMousePosition = "<Mouse>/position";
constexpr std::string_view kMouseDelta = "<Mouse>/delta";
constexpr std::string_view kMouseScroll = "<Mouse>/scroll";

// Left is the desktop name in lower case, as keyNameFromDesktop compares it after normalising;
// right is the name used in control paths.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kNamedKeys{{
    {"space", "space"},
    {"escape", "escape"},
    {"return", "enter"},
    {"tab", "tab"},
    {"backspace", "backspace"},
    {"up", "upArrow"},
    {"down", "downArrow"},
    {"left", "leftArrow"},
    {"right", "rightArrow"},
    {"left shift", "leftShift"},
    {"right shift", "rightShift"},
    {"left ctrl", "leftCtrl"},
    {"right ctrl", "rightCtrl"},
    {"left alt", "leftAlt"},
    {"right alt", "rightAlt"},
    {"delete", "delete"},
    {"home", "home"},
    {"end", "end"},
    {"page up", "pageUp"},
    {"page down", "pageDown"},
}};

} // namespace

std::string keyboardPath(std::string_view key) {
    return "<Keyboard>/" + std::string(key);
}

std::string mouseButtonPath(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return "<Mouse>/leftButton";
    case MouseButton::Right:
        return "<Mouse>/rightButton";
    case MouseButton::Middle:
        return "<Mouse>/middleButton";
    }
    return {};
}

std::string keyNameFromDesktop(std::string_view desktopName) {
    const std::string lower = normalizeControlPath(desktopName);
    // Single letters and digits need no table entry: "W" becomes "w" and is returned as it is.
    if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9'))) {
        return lower;
    }
    for (const auto& [desktop, binding] : kNamedKeys) {
        if (desktop == lower) {
            return std::string(binding);
        }
    }
    return {};
}

void KeyboardMouse::keyDown(std::string_view key) {
    system_->write(keyboardPath(key), 1.0f);
}

void KeyboardMouse::keyUp(std::string_view key) {
    system_->write(keyboardPath(key), 0.0f);
}

void KeyboardMouse::mouseMoved(Vector2 position) {
    // The first event has no earlier position to measure from, so it sets the position without
    // producing a delta.
    if (hasPosition_) {
        // From (10, 10), moves to (13, 10) and (15, 14) store a delta of (3, 0) and then (5, 4).
        // The delta is written before the position, so a handler woken by it still reads the
        // previous position.
        system_->write(kMouseDelta, system_->value(kMouseDelta) + (position - lastPosition_));
    }
    lastPosition_ = position;
    hasPosition_ = true;
    system_->write(kMousePosition, position);
}

void KeyboardMouse::mouseButton(MouseButton button, bool down) {
    system_->write(mouseButtonPath(button), down ? 1.0f : 0.0f);
}

void KeyboardMouse::scrolled(Vector2 amount) {
    // Two notches of (0, 1) in one frame read as (0, 2).
    system_->write(kMouseScroll, system_->value(kMouseScroll) + amount);
}

} // namespace engine
