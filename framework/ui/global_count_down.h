#pragma once

#include "engine/core/clock.h"

#include <chrono>
#include <cstdint>

namespace framework {

// One countdown shared by the whole process. The calendar is passed in, since no code reads the wall clock.
class GlobalCountDown {
public:
    using Duration = std::chrono::milliseconds;

    static void StartCountDown(Duration duration, const engine::CalendarClock& clock);
    // The duration less the time since the start; zero once that is not positive.
    static Duration TimeLeft(const engine::CalendarClock& clock);
    static std::int64_t CurrentTimeMillis(const engine::CalendarClock& clock);
    static std::int64_t CurrentTimeSecond(const engine::CalendarClock& clock);

private:
    static inline engine::CalendarClock::TimePoint start_{};
    static inline Duration total_{0};
};

} // namespace framework
