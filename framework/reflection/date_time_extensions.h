#pragma once

#include "engine/core/clock.h"
#include "framework/tables/date_time_offset.h"

#include <chrono>
#include <cstdint>
#include <string>

// Date helpers in the invariant calendar: weeks start on Sunday and week 1 is the week holding 1 January.
// Date-times are UTC moments; "now" comes from the engine's calendar clock, never the wall clock.
namespace framework::DateTimeExtensions {

using DateTime = std::chrono::system_clock::time_point;

// The same moment with its offset: a date-time here is a universal moment, so its offset is zero.
DateTimeOffset GetTimestamp(DateTime moment);
// A local wall-clock time, read in the given offset from universal time (the device's local offset).
DateTimeOffset GetTimestamp(std::chrono::local_seconds localTime, std::chrono::minutes localOffset);
std::int64_t GetTimestampInSecond(DateTime moment);
DateTime ToDateTime(std::int64_t unixSeconds);
std::int64_t GetCurrentTimestampInSecond(const engine::CalendarClock& clock);
std::int64_t GetCurrentTimestampInMilliSecond(const engine::CalendarClock& clock);
// "dd/MM/yyyy"
std::string ToFormatDateTime(DateTime moment);
int GetWeekIndexOfYear(std::chrono::year_month_day date);
// Whole weeks since 1 January of year 1.
std::int64_t GetWeekIndexFromStart(std::chrono::year_month_day date);
int GetTotalWeeksOfMonth(int year, int month);

} // namespace framework::DateTimeExtensions
