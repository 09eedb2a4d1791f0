#pragma once

// The engine's older direct queries, for code that reads keys and named axes instead of actions (the car driven
// from a keyboard, orbit cameras turned by the mouse). They read the same keyboard and mouse controls the action
// bindings use, so the desktop backend and a scripted run feed them without anything further.
#include "engine/input/keyboard_mouse.h"

#include <optional>
#include <string_view>

namespace engine {

class InputSystem;

// How far one pixel of mouse movement, or one notch of the wheel, moves a pointer axis.
inline constexpr float kMouseAxisSensitivity = 0.1f;

// "Vertical" (w or the up arrow +1, s or the down arrow -1) and "Horizontal" (d or the right arrow +1, a or the
// left arrow -1): the raw value -1, 0 or 1, with no smoothing; opposite keys held together cancel.
// "Mouse X" and "Mouse Y": the mouse's movement this frame in screen pixels × kMouseAxisSensitivity, right and up
// positive (the screen's pixels run downwards). "Mouse ScrollWheel": the wheel's vertical turn this frame ×
// kMouseAxisSensitivity, away from the user positive.
// Any other name throws std::invalid_argument, as an axis nobody set up is a fault of the caller.
float inputAxis(const InputSystem& input, std::string_view name);
// The same, or nothing for a name that is not set up.
std::optional<float> findInputAxis(const InputSystem& input, std::string_view name);

// Whether the key (named as the bindings write it: "space", "w", "leftShift") is held.
bool isKeyHeld(const InputSystem& input, std::string_view key);

// Whether the mouse button is held.
bool isMouseButtonHeld(const InputSystem& input, MouseButton button);
// By number, as the older queries count them: 0 left, 1 right, 2 middle; any other number is never held.
bool isMouseButtonHeld(const InputSystem& input, int button);

} // namespace engine
