#pragma once

#include "sdk/core/kit_settings.h"
#include "sdk/core/qolt_data.h"

#include <memory>
#include <string_view>

namespace sdk {

// Where the built-in asset lives.
inline constexpr std::string_view kQoltDataResource = "QOLT_Data";

// The resource of the configuration an ad profile names: the built-in asset for an empty name or for a name that
// is not a plain word (it must not reach outside the resources), which is logged.
std::string qoltDataResourceFor(std::string_view adProfile);

// Parses the asset's JSON text. Missing fields keep their defaults; a field of the wrong kind or an unknown
// enumeration name throws std::runtime_error naming the field.
QOLT_Data parseQoltData(std::string_view json);

// Loads the built-in asset and fills its keys from the settings. A missing or malformed asset is logged and
// gives the defaults.
std::shared_ptr<QOLT_Data> loadQoltData(const KitSettings& settings);
std::shared_ptr<QOLT_Data> loadQoltData();

} // namespace sdk
