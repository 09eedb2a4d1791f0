#pragma once

#include "framework/utilities/nullness.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework::utilities {

// The text form of a value: texts unchanged, numbers in their usual digits (locale-independent), described
// enumerations by name, pointers and optionals by what they hold, and empty text for an absent value.
template <class T>
std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (Nullable<T>) {
        return isAbsent(value) ? std::string() : toText(*value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
                return name;
            }
        }
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else {
        return fmt::format("{}", value);
    }
}

} // namespace framework::utilities
