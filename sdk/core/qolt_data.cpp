/*
 * Answers lookups on the ad configuration: remote values by key, and units by format, network,
 * list position or unit ID. Lookups are linear scans that keep list order, and a unit that cannot
 * be found resolves to the Base network.
 */
#include "sdk/core/qolt_data.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"

#include <fmt/format.h>

namespace sdk {

// Overwriting keeps the entry's original position, so keys stay unique and in order of first
// insertion.
void DictRemoteData::set(const std::string& key, std::string value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

// The pointer refers into the stored entries, so use it before the next set().
const std::string* DictRemoteData::find(const std::string& key) const {
    for (const auto& [k, v] : entries_) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

QOLT_Data::QOLT_Data() {
    // Gives every format an empty unit list and turns its reload flag on, so later code finds an
    // entry for each.
    for (AD_TYPE format : kAllAdTypes) {
        adUnits[format] = ListAdUnitData{};
        KeepTryReload[format] = true;
    }
}

// No network means all units. Positions in a filtered result are not IDs for getAdNetOfID(): for
// units on Max, Admob, Admob, filtering by Admob returns two entries at 0 and 1, whose IDs are 1
// and 2.
std::vector<std::string> QOLT_Data::getAdUnitIds(AD_TYPE format, std::optional<AD_NETWORK> network) {
    auto& list = adUnits[format].AdUnitDatas;
    std::vector<std::string> ids;
    for (const auto& unit : list) {
        if (!network || unit.network == *network) {
            ids.push_back(unit.UnitId);
        }
    }
    return ids;
}

const std::vector<AdUnitData>* QOLT_Data::units(AD_TYPE format) const {
    auto it = adUnits.find(format);
    return it == adUnits.end() ? nullptr : &it->second.AdUnitDatas;
}

// The ID is the unit's position in the format's full list, so with three units 0 to 2 are valid.
AD_NETWORK QOLT_Data::getAdNetOfID(AD_TYPE format, std::int32_t ID) const {
    const auto* list = units(format);
    if (!list) {
        return AD_NETWORK::Base;
    }
    // Out of range would read past the list; answer the placeholder network instead.
    if (ID < 0 || static_cast<std::size_t>(ID) >= list->size()) {
        engine::log::error(fmt::format("{0}==> {1} has no unit ID {2}", CONSTANT::Prefix, enumName(format), ID));
        return AD_NETWORK::Base;
    }
    return (*list)[static_cast<std::size_t>(ID)].network;
}

// The first match wins if a unit ID is listed twice; an unknown one gives Base without a log line.
AD_NETWORK QOLT_Data::getAdNetOfID(AD_TYPE format, const std::string& unitId) const {
    if (const auto* list = units(format)) {
        for (const auto& unit : *list) {
            if (unit.UnitId == unitId) {
                return unit.network;
            }
        }
    }
    return AD_NETWORK::Base;
}

} // namespace sdk
