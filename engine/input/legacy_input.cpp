/*
 * Answers held-key, mouse-button and named-axis queries from the input system's current values,
 * keeping no state of its own. An axis name is looked up among the key axes first and the pointer
 * axes second.
 */
#include "engine/input/legacy_input.h"

#include "engine/input/input_system.h"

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

constexpr std::array<LegacyAxis, 2> kKeyAxes{{
    {"Vertical", {"w", "upArrow"}, {"s", "downArrow"}},
    {"Horizontal", {"d", "rightArrow"}, {"a", "leftArrow"}},
}};

// Either key of a pair is enough, so holding both w and the up arrow still counts once.
bool anyHeld(const InputSystem& input, const std::array<std::string_view, 2>& keys) {
    return std::ranges::any_of(keys, [&](std::string_view key) { return isKeyHeld(input, key); });
}

std::optional<float> pointerAxis(const InputSystem& input, std::string_view name) {
    // A delta of 12 pixels to the right gives 12 × 0.1 = 1.2.
    if (name == "Mouse X") {
        return input.value("<Mouse>/delta").x * kMouseAxisSensitivity;
    }
    if (name == "Mouse Y") {
        // Flips the sign because screen y grows downwards: a delta of 5 pixels down gives -0.5.
        return (0.0f - input.value("<Mouse>/delta").y) * kMouseAxisSensitivity; // no negative zero at rest
    }
    if (name == "Mouse ScrollWheel") {
        return input.value("<Mouse>/scroll").y * kMouseAxisSensitivity;
    }
    return std::nullopt;
}

} // namespace

std::optional<float> findInputAxis(const InputSystem& input, std::string_view name) {
    // Names are compared exactly, case included, so "vertical" is not found here or in
    // pointerAxis.
    const auto axis = std::ranges::find(kKeyAxes, name, &LegacyAxis::name);
    if (axis != kKeyAxes.end()) {
        // With w and s both held this is 1 - 1 = 0.
        return (anyHeld(input, axis->positive) ? 1.0f : 0.0f) - (anyHeld(input, axis->negative) ? 1.0f : 0.0f);
    }
    return pointerAxis(input, name);
}

float inputAxis(const InputSystem& input, std::string_view name) {
    if (const auto value = findInputAxis(input, name)) {
        return *value;
    }
    throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
}

bool isKeyHeld(const InputSystem& input, std::string_view key) {
    // A control never written reads zero, so an unknown key name is simply not held. The half-way
    // limit applies equally to values between 0 and 1.
    return input.value(keyboardPath(key)).x >= 0.5f;
}

bool isMouseButtonHeld(const InputSystem& input, MouseButton button) {
    return input.value(mouseButtonPath(button)).x >= 0.5f;
}

bool isMouseButtonHeld(const InputSystem& input, int button) {
    switch (button) {
    case 0:
        return isMouseButtonHeld(input, MouseButton::Left);
    case 1:
        return isMouseButtonHeld(input, MouseButton::Right);
    case 2:
        return isMouseButtonHeld(input, MouseButton::Middle);
    default:
        return false;
    }
}

} // namespace engine
