#pragma once

// The engine's older direct queries, for code that reads keys and named axes instead of actions (the car driven
// from a keyboard). They read the same keyboard controls the action bindings use, so the desktop backend and a
// scripted run feed them without anything further.
#include <string_view>

namespace engine {

class InputSystem;

// "Vertical" (w or the up arrow +1, s or the down arrow -1) and "Horizontal" (d or the right arrow +1, a or the
// left arrow -1): the raw value -1, 0 or 1, with no smoothing; opposite keys held together cancel. Any other name
// throws std::invalid_argument, as an axis nobody set up is a fault of the caller.
float inputAxis(const InputSystem& input, std::string_view name);

// Whether the key (named as the bindings write it: "space", "w", "leftShift") is held.
bool isKeyHeld(const InputSystem& input, std::string_view key);

} // namespace engine
