#pragma once

// Whole numbers read from outside JSON: include only from .cpp files, as it brings in the JSON library.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine::json {

// The value as Int when it is a JSON whole number within Int's range; nothing for anything else (a fraction, an
// exponent form, a boolean, a text, or a number out of range, which a plain get<Int>() would wrap silently).
template <typename Int, typename Json>
std::optional<Int> exactInteger(const Json& value) {
    static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
    if (value.is_number_unsigned()) {
        const auto v = value.template get<std::uint64_t>();
        return std::in_range<Int>(v) ? std::optional<Int>(static_cast<Int>(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        return std::in_range<Int>(v) ? std::optional<Int>(static_cast<Int>(v)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine::json
