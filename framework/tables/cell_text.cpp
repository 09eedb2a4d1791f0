/*
 * Writes floating-point values as text and cuts cell texts at a delimiter, in both cases without
 * consulting the locale.
 */
#include "framework/tables/cell_text.h"

#include <array>
#include <cmath>

namespace framework::cell_text {

namespace {

template <class Float>
std::string FormatShortest(Float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The longest shortest form of a double, such as -1.7976931348623157e+308, takes 24
    // characters, so the conversion cannot run out of room.
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)error;
    return std::string(buffer.data(), end);
}

} // namespace

std::string FormatFloat(float value) {
    return FormatShortest(value);
}
std::string FormatFloat(double value) {
    return FormatShortest(value);
}

// The parts are views and live only as long as the text behind them. "a,,b" gives "a", "" and "b";
// an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char delimiter) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace framework::cell_text
