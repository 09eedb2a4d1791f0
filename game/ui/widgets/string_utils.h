#pragma once

#include <string>

namespace game::StringUtils {

// Seconds as "mm:ss": whole minutes (not wrapped at 60) and whole seconds, each at least two digits.
std::string FormatTime(float seconds);

} // namespace game::StringUtils
