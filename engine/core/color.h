#pragma once

#include <cstdint>

namespace engine {

// A linear RGBA colour, each channel from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    // Channel as a byte, rounded and clamped: 0.5 -> 128.
    static constexpr std::uint8_t toByte(float v) {
        const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
