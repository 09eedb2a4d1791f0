/*
 * Names the states a presenter reports through GetScreenStatus, with fixed values.
 */
#pragma once

#include <cstdint>

namespace framework {

enum class ScreenStatus : std::int32_t { Opened = 0, Closed = 1, Hide = 2, Destroyed = 3 };

} // namespace framework
