/*
 * Defines the failure raised for a cell that does not fit its member's type, and a helper that
 * throws it with the name of T filled in. The message quotes the offending text unchanged.
 */
#pragma once

#include "framework/tables/type_name.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace framework {

// A cell text that the member's type cannot take.
class TypeConversionException : public std::runtime_error {
public:
    TypeConversionException(std::string_view text, std::string_view memberType)
        : std::runtime_error(Format(text, memberType)) {}

private:
    // Static because it runs before the std::runtime_error base exists.
    static std::string Format(std::string_view text, std::string_view memberType) {
        std::string message = "The conversion cannot be performed.\n    Text: '";
        message.append(text);
        message.append("'\n    MemberType: ");
        message.append(memberType);
        message.append("\n");
        return message;
    }
};

template <class T>
[[noreturn]] void ThrowConversionFailed(std::string_view text) {
    throw TypeConversionException(text, FullTypeName<T>());
}

} // namespace framework
