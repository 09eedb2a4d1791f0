#pragma once

#include "sdk/core/kit_settings.h"
#include "sdk/core/qolt_data.h"

#include <memory>
#include <string_view>

namespace sdk {

// Where the built-in asset lives.
inline constexpr std::string_view kQoltDataResource = "QOLT_Data";

// Parses the asset's JSON text. Missing fields keep their defaults; a field of the wrong kind or an unknown
// enumeration name throws std::runtime_error naming the field.
QOLT_Data parseQoltData(std::string_view json);

// Loads the built-in asset and fills its keys from the settings. A missing or malformed asset is logged and
// gives the defaults.
std::shared_ptr<QOLT_Data> loadQoltData(const KitSettings& settings);
std::shared_ptr<QOLT_Data> loadQoltData();

} // namespace sdk
