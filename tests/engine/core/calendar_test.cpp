/*
 * Checks how local dates, local midnights and day counts are derived from UTC instants and an
 * offset. The manual clock gets its offset as a fixed number of hours or as a function of the
 * instant, while the system clock takes it from the TZ variable, which TimeZone swaps for the
 * length of a scope.
 */
#include "engine/core/clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine {
namespace {

using namespace std::chrono;
using TimePoint = CalendarClock::TimePoint;

TimePoint utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
    return TimePoint{sys_days{year{y} / month{m} / day{d}}} + hours{hour} + minutes{minute};
}

struct MidnightCase {
    const char* name;
    TimePoint at;
    int offsetHours;
    year_month_day localDate;
    TimePoint midnight;
};

class LocalMidnight : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(LocalMidnight, ComesFromTheClocksOffset) {
    ManualCalendarClock clock(GetParam().at);
    clock.setUtcOffset(hours{GetParam().offsetHours});
    EXPECT_EQ(clock.localDate(clock.now()), GetParam().localDate);
    EXPECT_EQ(clock.localMidnight(), GetParam().midnight);
}

// In the first case 23:30 UTC plus 8 hours is 07:30 on 11 March, and that day began at 16:00 UTC
// on the 10th.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalMidnight,
    ::testing::Values(
        MidnightCase{"EastAlreadyTomorrow", utc(2026, 3, 10, 23, 30), 8, year{2026} / 3 / 11, utc(2026, 3, 10, 16)},
        MidnightCase{"WestStillYesterday", utc(2026, 3, 11, 3), -5, year{2026} / 3 / 10, utc(2026, 3, 10, 5)},
        MidnightCase{"Utc", utc(2026, 12, 31, 23, 59), 0, year{2026} / 12 / 31, utc(2026, 12, 31, 0)},
        MidnightCase{"AtMidnightItself", utc(2026, 1, 1, 16), 8, year{2026} / 1 / 2, utc(2026, 1, 1, 16)}),
    [](const auto& info) { return std::string(info.param.name); });

// New York's spring change: EST (-5) until 2026-03-08 07:00 UTC, EDT (-4) after.
seconds newYork(TimePoint at) {
    return at < utc(2026, 3, 8, 7) ? hours{-5} : hours{-4};
}

TEST(LocalDays, AClockChangeDayHasItsOwnMidnightAndCountsAsOneDay) {
    ManualCalendarClock clock;
    clock.setUtcOffset(newYork);
    // 20:00 UTC is 16:00 at offset -4, but that day began at offset -5. Using -4 for midnight as
    // well would give 04:00 UTC, which was still 23:00 on 7 March.
    EXPECT_EQ(clock.localMidnight(utc(2026, 3, 8, 20)), utc(2026, 3, 8, 5)) << "midnight was still in winter time";
    EXPECT_EQ(clock.localMidnight(utc(2026, 3, 9, 20)), utc(2026, 3, 9, 4));
    // Noon on the 7th to 01:00 on the 9th is only 36 hours, yet the date moves by 2.
    EXPECT_EQ(clock.localDaysBetween(utc(2026, 3, 7, 17), utc(2026, 3, 9, 5)), 2);
}

TEST(LocalDays, CountCalendarDaysNotTwentyFourHourSpans) {
    ManualCalendarClock clock;
    clock.setUtcOffset(hours{8});
    // 23:00 and 01:00 local, two hours apart, are a day apart; the device clock may also go back.
    EXPECT_EQ(clock.localDaysBetween(utc(2026, 5, 1, 15), utc(2026, 5, 1, 17)), 1);
    EXPECT_EQ(clock.localDaysBetween(utc(2026, 5, 1, 17), utc(2026, 5, 1, 15)), -1);
    EXPECT_EQ(clock.localDaysBetween(utc(2026, 5, 1, 0), utc(2026, 5, 31, 0)), 30);
}

// Sets TZ for one test and puts it back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // The value is copied because the setenv below may invalidate the pointer from getenv.
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemCalendar, TakesItsOffsetFromTheSystemsTimeZone) {
    SystemCalendarClock clock;
    {
        // POSIX TZ strings count hours west of Greenwich, so CST-8 is 8 hours ahead of UTC.
        const TimeZone beijing("CST-8");
        EXPECT_EQ(clock.utcOffset(utc(2026, 6, 1, 12)), hours{8});
    }
    {
        // Summer time runs from the second Sunday of March to the first of November, so January
        // has -5 and July -4.
        const TimeZone eastCoast("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(clock.utcOffset(utc(2026, 1, 15, 12)), hours{-5});
        EXPECT_EQ(clock.utcOffset(utc(2026, 7, 15, 12)), hours{-4});
        EXPECT_EQ(clock.localMidnight(utc(2026, 7, 15, 12)), utc(2026, 7, 15, 4));
    }
}

} // namespace
} // namespace engine
