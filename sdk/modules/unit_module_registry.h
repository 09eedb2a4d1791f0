#pragma once

#include <memory>
#include <string_view>

namespace sdk {

class AdUnitModule;

struct UnitModuleClass {
    std::string_view name; // "QOLT.AdUnitModule{format}_{network}" as the class is named
    std::unique_ptr<AdUnitModule> (*create)();
};

// The unit-module class of that full name, compared without regard to case; nothing when there is none.
// The classes are listed in unit_module_types.h.
const UnitModuleClass* findUnitModuleClass(std::string_view name);

} // namespace sdk
