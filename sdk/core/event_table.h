#pragma once

#include "engine/events/event.h"
#include "sdk/core/ad_vocabulary.h"
#include "services/admob/admob_ad_value.h"
#include "services/max/max_ad_info.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// One element of an event payload. Index 0 names the unit, index 1 carries the detail (error text, the
// network's ad or revenue object), index 2 the placement. Later networks add their own object types here.
using KitValue = std::variant<std::monostate, std::int32_t, std::string, services::MaxAdInfo, services::AdMobAdValue>;
using Payload = std::vector<KitValue>;

// The text form subscribers use for error texts and placements: empty for an absent element.
std::string toText(const KitValue& value);

using AdEventSlot = engine::Event<AD_NETWORK, const Payload&>;

// The event slots of one format.
struct TavikEventCallback {
    std::map<AdUnitEvent, AdEventSlot> Event;
};

// The kit's event table: one TavikEventCallback per format.
using DictUnitCallback = std::map<AD_TYPE, TavikEventCallback>;

} // namespace sdk
