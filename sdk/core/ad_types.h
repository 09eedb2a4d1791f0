#pragma once

#include "sdk/core/ad_vocabulary.h"

#include <cstdint>
#include <functional>

namespace sdk {

// A caller's show callback: (unit ID, state).
using ShowCallback = std::function<void(std::int32_t, AdUnitState)>;

} // namespace sdk
