#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace sdk {

class AdUnitModule;

struct UnitModuleClass {
    std::string_view name; // "QOLT.AdUnitModule{format}_{network}" as the class is named
    // Adds a component of the class to the object.
    AdUnitModule& (*create)(engine::GameObject& object);
};

// The unit-module class of that full name, compared without regard to case; nothing when there is none.
// The classes are listed in unit_module_types.h.
const UnitModuleClass* findUnitModuleClass(std::string_view name);

} // namespace sdk
