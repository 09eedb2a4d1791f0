/*
 * Turns durations and pairs of instants into display text, either returned or written straight
 * into a Text. Nearly all of it goes through split, which breaks whole seconds into days, hours,
 * minutes and seconds; the formatters differ in which parts they print and in what becomes of the
 * days. The SetTimeRemain functions take milliseconds and divide by 1000 first, while the others
 * expect seconds.
 */
#include "framework/ui/format_number_helper.h"

#include "engine/ui/graphic.h"

#include <cmath>
#include <fmt/format.h>

namespace framework::FormatNumberHelper {
namespace {

struct Parts {
    std::int64_t days, hours, minutes, seconds;
};

// Each part is the remainder within the next larger unit: 93784 seconds give 1 day, 2 hours, 3
// minutes and 4 seconds.
Parts split(std::int64_t total) {
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

std::string unit(std::int64_t value, const char* name, bool singular) {
    return fmt::format("{0} {1}{2}", value, name, singular ? "" : "s");
}

} // namespace

std::string ConvertToTimeElapsed(std::int64_t seconds) {
    const double s = static_cast<double>(seconds);
    if (seconds < 3600) {
        // The singular covers ratios strictly between 0 and 2, matching the truncated count: 90
        // seconds give |1.5 - 1| = 0.5 and "1 minute ago", while 120 give exactly 1 and "2 minutes
        // ago".
        return unit(seconds / 60, "minute", std::abs(s / 60.0 - 1.0) < 1.0) + " ago";
    }
    if (seconds < 86400) {
        return unit(seconds / 3600, "hour", std::abs(s / 3600.0 - 1.0) < 1.0) + " ago";
    }
    return unit(seconds / 86400, "day", std::abs(s / 86400.0 - 1.0) < 1.0) + " ago";
}

void SetTimeRemain(engine::Text& text, std::int64_t currentTime, std::int64_t endTime) {
    if (endTime < currentTime) {
        text.text = "00:00:00";
        return;
    }
    // Integer division drops the unfinished second, so 1999 ms left shows as 00:00:01. Days are
    // split off and not printed.
    const Parts p = split((endTime - currentTime) / 1000);
    text.text = fmt::format("{0:02}:{1:02}:{2:02}", p.hours, p.minutes, p.seconds);
}

void SetTimeRemainWithHHMMSS(engine::Text& text, std::int64_t currentTime, std::int64_t endTime) {
    if (endTime < currentTime) {
        text.text = "00h:00m:00s";
        return;
    }
    const Parts p = split((endTime - currentTime) / 1000);
    // Days are folded back into the hours: 93600 seconds split into 1 day and 2 hours and print as
    // 26h.
    text.text = fmt::format("{0:02}h:{1:02}m:{2:02}s", p.days * 24 + p.hours, p.minutes, p.seconds);
}

void SetTimeRemainWithDDHHMMSS(engine::Text& text, std::int64_t currentTime, std::int64_t endTime,
                               const std::string& originString) {
    if (endTime < currentTime) {
        text.text = "00d:00h:00m:00s";
        return;
    }
    const Parts p = split((endTime - currentTime) / 1000);
    // The 02 is a minimum width, so 100 days print in full as 100d.
    text.text = fmt::format("{0}{1:02}d:{2:02}h:{3:02}m:{4:02}s", originString, p.days, p.hours, p.minutes, p.seconds);
}

// Takes a duration in seconds, not two instants, and keeps the prefix for negative input too.
// Hours wrap at a day: 90000 seconds print as 01:00:00.
void FormatNumberToMMHHDD(engine::Text& text, std::int64_t seconds, const std::string& originstring) {
    if (seconds < 0) {
        text.text = originstring + "00:00:00";
        return;
    }
    const Parts p = split(seconds);
    text.text = originstring + fmt::format("{0:02}:{1:02}:{2:02}", p.hours, p.minutes, p.seconds);
}

std::string ToTimeString(float seconds, const std::string& delimiter, bool showZeroHour, bool showZeroMinus) {
    const Parts p = split(static_cast<std::int64_t>(seconds));
    if (p.hours > 0 || showZeroHour) {
        return fmt::format("{0:02}{1}{2:02}{3}{4:02}", p.hours, delimiter, p.minutes, delimiter, p.seconds);
    }
    if (p.minutes > 0 || showZeroMinus) {
        return fmt::format("{0:02}{1}{2:02}", p.minutes, delimiter, p.seconds);
    }
    return fmt::format("{0:02}", p.seconds);
}

std::string ToTimeString(std::int64_t seconds) {
    return ToTimeString(static_cast<float>(seconds), ":", false, false);
}

std::string ToTimeString(std::chrono::seconds duration, bool useSemiColon, bool space) {
    const Parts p = split(duration.count());
    // Minutes and seconds are the fallback, so 5 seconds become "00m05s". Longer durations move up
    // to a larger pair and cut the rest: 93784 seconds become "01d02h".
    std::int64_t first = p.minutes;
    std::int64_t second = p.seconds;
    char units[2] = {'m', 's'};
    if (p.days >= 1) {
        first = p.days;
        second = p.hours;
        units[0] = 'd';
        units[1] = 'h';
    } else if (p.hours >= 1) {
        first = p.hours;
        second = p.minutes;
        units[0] = 'h';
        units[1] = 'm';
    }
    const char* gap = space ? " " : "";
    if (useSemiColon) {
        // The unit letters are dropped here, so "01:02" reads the same for days and hours as for
        // minutes and seconds.
        return fmt::format("{0:02}:{1}{2:02}", first, gap, second);
    }
    return fmt::format("{0:02}{1}{2}{3:02}{4}", first, units[0], gap, second, units[1]);
}

std::string ToShortTimeString(std::chrono::seconds duration) {
    const Parts p = split(duration.count());
    if (p.days > 0) {
        return unit(p.days, "day", p.days < 2);
    }
    if (p.hours > 0) {
        return unit(p.hours, "hour", p.hours < 2);
    }
    if (p.minutes > 0) {
        return unit(p.minutes, "minute", p.minutes < 2);
    }
    // Reached for zero as well, which counts as singular and gives "0 second".
    return unit(p.seconds, "second", p.seconds < 2);
}

} // namespace framework::FormatNumberHelper
