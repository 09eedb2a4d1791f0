/*
 * Turns the text of a remote value into a boolean, a double or a 64-bit integer, by fixed rules
 * that do not follow the device's number format. The strict reads go through the parse helpers and
 * throw on text they cannot read. The forms with a fallback wrap those same reads in readOr, which
 * turns a throw into a log line and the fallback. Nothing is cached: each read parses the stored
 * text again.
 */
#include "sdk/firebase/ovy_config_value.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string_view>

namespace sdk {
namespace {

constexpr const char* kNotANumber = "Input string was not in a correct format.";

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// Thousands separators are allowed in the integral part only, as invariant parsing does.
std::string withoutGroupSeparators(std::string_view text) {
    // The integral part ends at the first point or exponent letter, or at the end of the text when
    // there is neither. So "1,234.5" gives "1234.5", while "1.5,0" throws because its comma comes
    // after the point.
    const auto end = std::min(text.find_first_of(".eE"), text.size());
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            if (i >= end) {
                throw FormatException(kNotANumber);
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

double parseDouble(std::string_view raw) {
    std::string_view text = trim(raw);
    // The sign is taken off here and applied at the end, so that "-infinity" and "-1,000" share
    // the unsigned path. A second sign, as in "--5", is refused below, since from_chars would
    // accept the minus left in front.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string word = lower(text);
    if (word == "infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (word == "nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const std::string digits = withoutGroupSeparators(text);
    // Only digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex forms.
    if (digits.empty() || digits.find_first_not_of("0123456789.eE+-") != std::string::npos ||
        digits.find_first_of("0123456789") == std::string::npos || digits.front() == '+' || digits.front() == '-') {
        throw FormatException(kNotANumber);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "1.2.3" and "1e" count as read
    // only in part and are refused.
    if (end != digits.data() + digits.size()) {
        throw FormatException(kNotANumber);
    }
    // On a range error from_chars leaves value untouched, so it is set here: "1e400" becomes
    // infinity and "1e-400" becomes 0. Neither throws, unlike an integer out of range.
    if (error == std::errc::result_out_of_range) {
        const bool tiny = digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc{}) {
        throw FormatException(kNotANumber);
    }
    return negative ? -value : value;
}

std::int64_t parseLong(std::string_view raw) {
    std::string_view text = trim(raw);
    // from_chars takes a leading minus but not a plus, so the plus is removed by hand. Without the
    // inner check "+-5" would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            throw FormatException(kNotANumber);
        }
    }
    if (text.empty() || text == "-") {
        throw FormatException(kNotANumber);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // This goes before the range check: twenty nines followed by "x" are a format error, and the
    // twenty nines alone are an overflow. It also refuses "1.5" and "1,000", as integers take no
    // point or separators here.
    if (end != text.data() + text.size()) {
        throw FormatException(kNotANumber);
    }
    if (error == std::errc::result_out_of_range) {
        throw OverflowException("Value was either too large or too small for an Int64.");
    }
    if (error != std::errc{}) {
        throw FormatException(kNotANumber);
    }
    return value;
}

} // namespace

bool OvyConfigValue::BooleanValue() const {
    if (!_data) {
        throw std::invalid_argument("ConfigValue has no value");
    }
    // Case is ignored but spaces are not trimmed, so "TRUE" reads as true and " true" throws. An
    // empty text is false, whereas the number reads throw on it.
    const std::string text = lower(*_data);
    if (isOneOf(text, {"1", "true", "t", "yes", "y", "on"})) {
        return true;
    }
    if (isOneOf(text, {"0", "false", "f", "no", "n", "off", ""})) {
        return false;
    }
    throw FormatException("ConfigValue '" + *_data + "' is not a boolean value");
}

double OvyConfigValue::DoubleValue() const {
    return _data ? parseDouble(*_data) : 0.0;
}

std::int64_t OvyConfigValue::LongValue() const {
    return _data ? parseLong(*_data) : 0;
}

// Catching std::exception covers the format, overflow and absent-value errors alike. An absent
// value reaches the fallback only for booleans: the number reads return 0 for it without throwing,
// so their fallback is not used.
template <typename T, typename Read>
T OvyConfigValue::readOr(T fallback, const char* kind, Read read) const {
    try {
        return read();
    } catch (const std::exception& e) {
        engine::log::error(std::string(CONSTANT::Prefix) +
                           fmt::format("==> Remote value {0} = '{1}' is not {2} ({3}), using default {4}",
                                       _key.value_or(""), _data.value_or(""), kind, e.what(), fallback));
        return fallback;
    }
}

bool OvyConfigValue::BooleanValueOr(bool fallback) const {
    return readOr(fallback, "a boolean", [this] { return BooleanValue(); });
}
double OvyConfigValue::DoubleValueOr(double fallback) const {
    return readOr(fallback, "a number", [this] { return DoubleValue(); });
}
float OvyConfigValue::FloatValueOr(float fallback) const {
    return readOr(fallback, "a number", [this] { return FloatValue(); });
}
std::int64_t OvyConfigValue::LongValueOr(std::int64_t fallback) const {
    return readOr(fallback, "an integer", [this] { return LongValue(); });
}

} // namespace sdk
