#pragma once

#include "engine/random/random.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game::EnumHelper {

// The name of the value; a value without a name gives its number.
template <typename T>
std::string EnumToString(T value) {
    if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
        return name;
    }
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

template <typename T>
std::vector<T> DefinedValues() {
    std::vector<T> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) { values.push_back(e.value); });
    return values;
}

// One defined value, uniformly over the list of defined values.
template <typename T>
T GetRandomEnumValue(engine::Random& random) {
    const auto values = DefinedValues<T>();
    return values.at(static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(values.size()))));
}

// Case-sensitive; a text that names no value throws std::invalid_argument.
template <typename T>
T StringToEnum(std::string_view text) {
    T value{};
    if (!boost::describe::enum_from_string(std::string(text).c_str(), value)) {
        throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
    }
    return value;
}

// The integer value of the named value, not its position.
template <typename T>
std::underlying_type_t<T> StringToEnumIndex(std::string_view text) {
    return static_cast<std::underlying_type_t<T>>(StringToEnum<T>(text));
}

} // namespace game::EnumHelper
