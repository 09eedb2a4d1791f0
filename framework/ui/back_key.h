#pragma once

#include "engine/input/input_system.h"
#include "engine/input/keyboard_mouse.h"

#include <functional>

namespace framework {

// The screen flow's back-key query over the input system's keyboard.
inline std::function<bool()> EscapeKeyFrom(const engine::InputSystem& input) {
    return [&input] { return input.value(engine::keyboardPath("escape")).x > 0.5f; };
}

} // namespace framework
