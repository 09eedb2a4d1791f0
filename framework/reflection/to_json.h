#pragma once

// Brings in the JSON library: include it only from .cpp files.

#include "framework/reflection/json_mapper.h"

#include <string>

namespace framework {

namespace detail {

// The plain form names no classes: drop the subtype markers the saved-data form writes.
inline void dropTypeNames(json::Json& value) {
    if (value.is_object()) {
        value.erase("$type");
    }
    if (value.is_structured()) {
        for (auto& item : value) {
            dropTypeNames(item);
        }
    }
}

} // namespace detail

namespace StringExtension {

// The value as JSON, member by member, without type names.
template <typename T>
std::string ToJson(const T& value) {
    json::Json out = json::ToJson(value);
    detail::dropTypeNames(out);
    return out.dump();
}

} // namespace StringExtension

namespace ExtensionMethod {
using StringExtension::ToJson;
} // namespace ExtensionMethod

} // namespace framework
