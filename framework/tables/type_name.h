#pragma once

#include <boost/core/type_name.hpp>
#include <string>
#include <string_view>

namespace framework {

// The full, namespace-qualified name of a type, as the tables' messages print it.
template <class T>
const std::string& FullTypeName() {
    static const std::string name = boost::core::type_name<T>();
    return name;
}

// The name without its namespaces ("game::FoodBlueprint" -> "FoodBlueprint").
inline std::string_view ShortTypeName(std::string_view fullName) {
    auto templateStart = fullName.find('<');
    auto head = fullName.substr(0, templateStart);
    auto lastColon = head.rfind("::");
    return lastColon == std::string_view::npos ? fullName : fullName.substr(lastColon + 2);
}

template <class T>
std::string_view ShortTypeName() {
    return ShortTypeName(FullTypeName<T>());
}

} // namespace framework
