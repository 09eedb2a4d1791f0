#pragma once

#include <chrono>

namespace framework::utilities {

// Unix time of a given instant; the caller passes "now" from the clock it runs on.
struct TimeUtils {
    static constexpr std::chrono::sys_seconds EpochTime{};

    static double localSeconds(std::chrono::system_clock::time_point now) {
        return std::chrono::duration<double>(now - EpochTime).count();
    }
    static double localMilliSeconds(std::chrono::system_clock::time_point now) {
        return std::chrono::duration<double, std::milli>(now - EpochTime).count();
    }
};

} // namespace framework::utilities
