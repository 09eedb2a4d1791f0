#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Locale-independent reading and writing of cell texts: the number rules every converter shares.
namespace framework::cell_text {

// The white space that number texts may carry around their digits: tab, line feed, vertical tab, form feed,
// carriage return and space.
constexpr bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr std::string_view TrimNumberWhite(std::string_view text) {
    while (!text.empty() && IsNumberWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsNumberWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The value of one hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A whole number of type Int: white space around it and one leading sign allowed, nothing else.
template <std::integral Int>
std::optional<Int> ParseInteger(std::string_view text) {
    // Most cells are a few plain digits: read them at once, without the general path's checks.
    if (!text.empty() && text.size() <= 9) {
        std::uint32_t digits = 0;
        bool plain = true;
        for (char c : text) {
            const auto d = static_cast<std::uint32_t>(c - '0');
            plain = plain && d <= 9;
            digits = digits * 10 + d;
        }
        if (plain && digits <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return static_cast<Int>(digits);
        }
    }
    text = TrimNumberWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::string digits;
    if (negative) {
        digits = "-";
        digits.append(text);
        text = digits;
    }
    Int value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A floating-point number with "." as decimal point and an optional exponent.
template <std::floating_point Float>
std::optional<Float> ParseFloat(std::string_view text) {
    text = TrimNumberWhite(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    Float value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back to the same value.
std::string FormatFloat(float value);
std::string FormatFloat(double value);

// Every part between delimiters, empty parts included; used as they are (no quoting, no trimming).
std::vector<std::string_view> Split(std::string_view text, char delimiter);

} // namespace framework::cell_text
