/*
 * Measures frame time and does calendar arithmetic, where local dates, midnights and day counts
 * all rest on the utcOffset each calendar supplies.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

double RealTimeClock::nextFrameDelta(double nominalDelta) {
    const auto now = std::chrono::steady_clock::now();
    const double delta = last_ ? std::chrono::duration<double>(now - *last_).count() : nominalDelta;
    last_ = now;
    return delta;
}

void ManualCalendarClock::advance(double seconds) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

std::chrono::seconds CalendarClock::utcOffset(TimePoint) const {
    return std::chrono::seconds{0};
}

std::chrono::year_month_day CalendarClock::localDate(TimePoint at) const {
    // floor rounds toward the earlier day where a plain cast would round toward zero, so one hour
    // before the 1970 epoch is still 31 December 1969 in UTC.
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(at + utcOffset(at))};
}

CalendarClock::TimePoint CalendarClock::localMidnight(TimePoint at) const {
    const std::chrono::sys_days day{localDate(at)};
    // Midnight's own offset can differ from the offset at `at` when the clocks changed that day; one more look
    // at the offset of the first guess settles it.
    TimePoint midnight = TimePoint{day} - utcOffset(at);
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. From noon the first guess is 22:00 UTC
    // the day before, where the offset is still +1 h, so midnight becomes 23:00 UTC.
    midnight = TimePoint{day} - utcOffset(midnight);
    return midnight;
}

std::int64_t CalendarClock::localDaysBetween(TimePoint from, TimePoint to) const {
    const std::chrono::sys_days a{localDate(from)};
    const std::chrono::sys_days b{localDate(to)};
    // Subtracts dates, not instants, so 23:59 to 00:01 counts as one day.
    return (b - a).count();
}

std::chrono::seconds SystemCalendarClock::utcOffset(TimePoint at) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

void ManualCalendarClock::setUtcOffset(std::chrono::seconds offset) {
    // Wrapped as a function so both setters feed the same lookup.
    offsetAt_ = [offset](TimePoint) { return offset; };
}

std::chrono::seconds ManualCalendarClock::utcOffset(TimePoint at) const {
    return offsetAt_ ? offsetAt_(at) : std::chrono::seconds{0};
}

} // namespace engine
