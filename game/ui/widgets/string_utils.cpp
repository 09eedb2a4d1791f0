/*
 * Formats a number of seconds as minutes and seconds, rounding down.
 */
#include "game/ui/widgets/string_utils.h"

#include <cmath>
#include <fmt/format.h>

namespace game::StringUtils {

// For example, 125.7 gives 2 minutes and a rest of 5, "02:05"; 3725 gives "62:05".
std::string FormatTime(float seconds) {
    const double value = seconds;
    const auto minutes = static_cast<long long>(std::floor(value / 60.0));
    const auto rest = static_cast<long long>(std::floor(std::fmod(value, 60.0)));
    return fmt::format("{0:02}:{1:02}", minutes, rest);
}

} // namespace game::StringUtils
