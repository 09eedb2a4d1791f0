/*
 * Turns the compile-time list UnitModuleTypes into a table of names and factory functions, which
 * findUnitModuleClass searches by full name.
 */
#include "sdk/modules/unit_module_registry.h"

#include "engine/scene/game_object.h"
#include "sdk/modules/unit_module_types.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace sdk {
namespace {

template <typename T>
AdUnitModule& make(engine::GameObject& object) {
    return object.addComponent<T>();
}

template <typename... T>
std::vector<UnitModuleClass> classesOf(UnitModuleList<T...>) {
    return {UnitModuleClass{T::kClassName, &make<T>}...};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, hence the unsigned
               // char casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const UnitModuleClass* findUnitModuleClass(std::string_view name) {
    // Built on the first call and not changed afterwards, so returned pointers stay valid.
    static const std::vector<UnitModuleClass> classes = classesOf(UnitModuleTypes{});
    for (const auto& c : classes) {
        if (equalsIgnoringCase(c.name, name)) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace sdk
