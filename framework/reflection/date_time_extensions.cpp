/*
 * Converts between UTC moments, Unix counts and calendar dates, and numbers weeks by whole-day
 * arithmetic. Fractions of a unit are floored, so moments before 1970 also round towards the past.
 * GetTotalWeeksOfMonth relies on GetWeekIndexOfYear's numbering.
 */
#include "framework/reflection/date_time_extensions.h"

#include <fmt/format.h>

namespace framework::DateTimeExtensions {

DateTimeOffset GetTimestamp(DateTime moment) {
    return {std::chrono::floor<DateTimeOffset::Ticks>(moment), std::chrono::minutes{0}};
}

DateTimeOffset GetTimestamp(std::chrono::local_seconds localTime, std::chrono::minutes localOffset) {
    // Local time is UTC plus the offset, so 09:00 at +120 minutes becomes 07:00 UTC.
    const std::chrono::sys_seconds utc{localTime.time_since_epoch() - localOffset};
    return {std::chrono::time_point_cast<DateTimeOffset::Ticks>(utc), localOffset};
}

using namespace std::chrono;

std::int64_t GetTimestampInSecond(DateTime moment) {
    return floor<seconds>(moment).time_since_epoch().count();
}

DateTime ToDateTime(std::int64_t unixSeconds) {
    return DateTime(seconds(unixSeconds));
}

std::int64_t GetCurrentTimestampInSecond(const engine::CalendarClock& clock) {
    return GetTimestampInSecond(clock.now());
}

std::int64_t GetCurrentTimestampInMilliSecond(const engine::CalendarClock& clock) {
    return floor<milliseconds>(clock.now()).time_since_epoch().count();
}

std::string ToFormatDateTime(DateTime moment) {
    const year_month_day date{floor<days>(moment)};
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                       static_cast<int>(date.year()));
}

int GetWeekIndexOfYear(year_month_day date) {
    const sys_days firstOfYear{date.year() / January / 1};
    const auto dayOfYear = (sys_days{date} - firstOfYear).count();
    // Shifting by this weekday turns weeks over on Sundays: when 1 January is a Wednesday (3),
    // Saturday the 4th gives (3 + 3) / 7 + 1 = 1 and Sunday the 5th gives 2.
    const auto firstWeekday = static_cast<int>(weekday{firstOfYear}.c_encoding()); // Sunday is 0
    return static_cast<int>((dayOfYear + firstWeekday) / 7) + 1;
}

std::int64_t GetWeekIndexFromStart(year_month_day date) {
    const sys_days start{year{1} / January / 1};
    // Year 1 opens on a Monday, so this index steps on Mondays, unlike GetWeekIndexOfYear.
    return (sys_days{date} - start).count() / 7;
}

int GetTotalWeeksOfMonth(int yearValue, int monthValue) {
    const year_month ym{year{yearValue}, month{static_cast<unsigned>(monthValue)}};
    const year_month_day firstDay{ym / 1};
    const year_month_day lastDay{ym / std::chrono::last};
    // Both end weeks count: a January starting on Wednesday spans weeks 1 to 5, giving 5.
    return GetWeekIndexOfYear(lastDay) - GetWeekIndexOfYear(firstDay) + 1;
}

} // namespace framework::DateTimeExtensions
