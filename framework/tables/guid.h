#pragma once

#include "framework/tables/type_converter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

// A 128-bit identifier, written in the hyphenated form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // The forms "N" (32 digits), "D" (hyphenated), "B" ({D}) and "P" ((D)), digits in any letter case, white space
    // around allowed; any other text fails.
    static Guid Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

template <>
struct CellConverter<Guid> {
    static Guid FromString(std::string_view text) { return Guid::Parse(text); }
    static std::string ToString(const Guid& value) { return value.ToString(); }
};

// An absolute address: a scheme, ':' and the rest.
struct Uri {
    std::string text;

    static bool IsAbsolute(std::string_view text);
    bool operator==(const Uri&) const = default;
};

template <>
struct CellConverter<Uri> {
    static Uri FromString(std::string_view text);
    static std::string ToString(const Uri& value) { return value.text; }
};

} // namespace framework
