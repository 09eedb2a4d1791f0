#pragma once

#include <string>
#include <string_view>

namespace engine {

// Control paths name one control of a virtual device: "<Gamepad>/leftStick", "<Keyboard>/space",
// "<Touchscreen>/touch9/delta". They compare without regard to case, as the bindings are written by hand.
std::string normalizeControlPath(std::string_view path);

// Controls whose value is a per-frame change (pointer and touch deltas, scroll) fall back to zero at the next input
// update.
bool isDeltaControlPath(std::string_view normalizedPath);

} // namespace engine
