#pragma once

#include "engine/scene/weak.h"

#include <cstdint>
#include <map>

namespace sdk {

class AdNativeObject;

// Unit ID to view template ID to the view built for it.
using DictNativeObject = std::map<std::int32_t, std::map<std::int32_t, engine::Weak<AdNativeObject>>>;

} // namespace sdk
