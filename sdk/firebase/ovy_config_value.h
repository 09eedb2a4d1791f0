#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace sdk {

// A text that does not read as the asked kind.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// An integer text outside the 64-bit range.
class OverflowException : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// One remote-configuration value: its text and the key it was read under. Numbers read with invariant rules
// whatever the device's language.
class OvyConfigValue {
public:
    OvyConfigValue() = default;
    OvyConfigValue(std::optional<std::string> data, std::optional<std::string> key)
        : _data(std::move(data)), _key(std::move(key)) {}

    // Throws FormatException for a text that is neither true nor false, std::invalid_argument when absent.
    bool BooleanValue() const;
    // Absent text reads as 0; throws FormatException for text that is not a number.
    double DoubleValue() const;
    float FloatValue() const { return static_cast<float>(DoubleValue()); }
    // Absent text reads as 0; throws FormatException, or OverflowException beyond the 64-bit range.
    std::int64_t LongValue() const;
    const std::optional<std::string>& StringValue() const { return _data; }
    const std::optional<std::string>& Name() const { return _key; }

    // The same reads for readers that must go on: a value that does not read is logged and the fallback used.
    bool BooleanValueOr(bool fallback) const;
    double DoubleValueOr(double fallback) const;
    float FloatValueOr(float fallback) const;
    std::int64_t LongValueOr(std::int64_t fallback) const;

private:
    template <typename T, typename Read>
    T readOr(T fallback, const char* kind, Read read) const;

    std::optional<std::string> _data;
    std::optional<std::string> _key;
};

} // namespace sdk
