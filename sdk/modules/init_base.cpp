/*
 * Gives a format a placeholder unit module when its network has no unit-module class.
 * checkUnitInit walks the groups from MapNetVsUnits, asks the registry for each network's class
 * and, where none is found, adds the placeholder class with that group's ids.
 */
#include "sdk/modules/init_base.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/modules/unit_module_registry.h"

#include <fmt/format.h>
#include <stdexcept>

namespace sdk {

Init_& Init_Base::InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) {
    _adNetWork = AD_NETWORK::Base;
    Init_::InitSDK(std::move(data), callbacks);
    onSDKInitDone();
    return *this;
}

std::vector<std::pair<AD_NETWORK, std::vector<std::string>>> Init_Base::MapNetVsUnits(AD_TYPE format) const {
    std::vector<std::pair<AD_NETWORK, std::vector<std::string>>> groups;
    const auto* units = _QOLT_Data->units(format);
    if (!units) {
        return groups;
    }
    for (const auto& unit : *units) {
        // The search keeps first-seen order: units Max 1, Admob 2, Max 3 give Max [1, 3] and then
        // Admob [2].
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == unit.network; });
        if (it == groups.end()) {
            groups.push_back({unit.network, {}});
            it = groups.end() - 1;
        }
        it->second.push_back(unit.UnitId);
    }
    return groups;
}

void Init_Base::checkUnitInit(AD_TYPE format) {
    _isInitDone = false;
    for (const auto& [network, ids] : MapNetVsUnits(format)) {
        // A format holds one unit module, so once one exists the remaining groups are passed over.
        if (AdUnitModule(format)) {
            continue;
        }
        const auto className = [format](AD_NETWORK net) {
            return fmt::format(fmt::runtime(CONSTANT::AdUnitClassName), enumName(format), enumName(net));
        };
        // A group of the Base network skips the lookup, because its registered class is the very
        // one to add.
        if (network != AD_NETWORK::Base && findUnitModuleClass(className(network))) {
            continue;
        }
        try {
            addUnitModule(format, className(AD_NETWORK::Base), ids);
        } catch (const std::exception& e) {
            // A format that cannot be set up is left without a unit module; the others go on.
            _adUnitModules.erase(format);
            engine::log::exception(e);
        }
    }
    _isInitDone = true;
}

void Init_Base::ShowAdDebugger() {
    throw std::logic_error("The placeholder network has no debugger");
}

} // namespace sdk
