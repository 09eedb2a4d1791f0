#include "engine/input/legacy_input.h"

#include "engine/input/input_system.h"
#include "engine/input/keyboard_mouse.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct LegacyAxis {
    std::string_view name;
    std::array<std::string_view, 2> positive;
    std::array<std::string_view, 2> negative;
};

constexpr std::array<LegacyAxis, 2> kAxes{{
    {"Vertical", {"w", "upArrow"}, {"s", "downArrow"}},
    {"Horizontal", {"d", "rightArrow"}, {"a", "leftArrow"}},
}};

bool anyHeld(const InputSystem& input, const std::array<std::string_view, 2>& keys) {
    return std::ranges::any_of(keys, [&](std::string_view key) { return isKeyHeld(input, key); });
}

} // namespace

float inputAxis(const InputSystem& input, std::string_view name) {
    const auto axis = std::ranges::find(kAxes, name, &LegacyAxis::name);
    if (axis == kAxes.end()) {
        throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
    }
    return (anyHeld(input, axis->positive) ? 1.0f : 0.0f) - (anyHeld(input, axis->negative) ? 1.0f : 0.0f);
}

bool isKeyHeld(const InputSystem& input, std::string_view key) {
    return input.value(keyboardPath(key)).x >= 0.5f;
}

} // namespace engine
