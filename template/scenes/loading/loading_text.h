#pragma once

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace apptemplate {

inline constexpr std::string_view kLoadingText = "加载中 {0}%";

// The percentage of a bar value, rounded to the nearest integer with halves to the even neighbour.
inline int LoadingPercent(float value) {
    return static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0));
}

inline std::string FormatLoadingText(std::string_view format, float value) {
    return fmt::format(fmt::runtime(format), LoadingPercent(value));
}

} // namespace apptemplate
