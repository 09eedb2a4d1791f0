/*
 * Converts between cell texts and system_clock time points, in a fixed layout with seven fraction
 * digits and an optional zone. Reading checks the separators, then the digits, then the ranges,
 * and brings the local time to universal time. The helpers signal a mismatch with an empty
 * optional, which FromString turns into the clock's epoch, so a caller cannot tell a bad text from
 * a real epoch value. Writing adds no zone, which reading takes as universal time.
 */
#include "framework/tables/type_converter.h"

#include <charconv>
#include <fmt/format.h>

namespace framework {

namespace {

using std::chrono::system_clock;

// Exactly `digits` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool CharAt(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

// The zone part after the fraction: nothing, "Z" or "+hh:mm" / "-hh:mm"; the offset from universal time.
std::optional<std::chrono::minutes> ZoneOffset(std::string_view zone) {
    if (zone.empty() || zone == "Z") {
        return std::chrono::minutes(0);
    }
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
        return std::nullopt;
    }
    auto hours = Digits(zone, 1, 2);
    auto minutes = Digits(zone, 4, 2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59) {
        return std::nullopt;
    }
    // The sign covers hours and minutes alike: "-05:30" is -330 minutes, not -5 hours plus 30
    // minutes.
    std::chrono::minutes offset(*hours * 60 + *minutes);
    return zone[0] == '-' ? -offset : offset;
}

std::optional<system_clock::time_point> ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff
    constexpr std::size_t FractionEnd = 27;
    if (!CharAt(text, 4, '-') || !CharAt(text, 7, '-') || !CharAt(text, 10, 'T') || !CharAt(text, 13, ':') ||
        !CharAt(text, 16, ':') || !CharAt(text, 19, '.')) {
        return std::nullopt;
    }
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    auto ticks = Digits(text, 20, 7);
    // Having all seven fraction digits proves the text holds at least 27 characters, which the
    // substr below needs because it throws when it starts past the end.
    if (!year || !month || !day || !hour || !minute || !second || !ticks || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    auto offset = ZoneOffset(text.substr(FractionEnd));
    std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                     std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses days the month lacks, such as February 29 in 2023.
    if (!offset || !date.ok()) {
        return std::nullopt;
    }
    // The seven fraction digits count units of 100 nanoseconds: "5000000" is half a second.
    auto local = std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
                 std::chrono::seconds(*second) + std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(*ticks);
    // Local time is ahead of universal time by the offset, so 10:00 at "+02:00" is 08:00. The
    // limits below apply to the shifted value: 1753-01-01 at midnight with "+01:00" falls before
    // the earliest and is refused.
    auto universal = local - *offset;
    auto earliest = std::chrono::sys_days(std::chrono::year(1753) / 1 / 1);
    auto latest = std::chrono::sys_days(std::chrono::year(9999) / 12 / 31) + std::chrono::seconds(86399);
    if (universal < earliest || universal > latest) {
        return std::nullopt;
    }
    return std::chrono::time_point_cast<system_clock::duration>(universal);
}

} // namespace

system_clock::time_point CellConverter<system_clock::time_point>::FromString(std::string_view text) {
    return ParseRoundTrip(text).value_or(system_clock::time_point{});
}

std::string CellConverter<system_clock::time_point>::ToString(system_clock::time_point value) {
    // floor rounds toward the past, which keeps the time of day non-negative before 1970: one
    // second before the epoch gives day -1 and 23:59:59. The fraction is dropped here and written
    // as zeros.
    auto seconds = std::chrono::floor<std::chrono::seconds>(value);
    auto days = std::chrono::floor<std::chrono::days>(seconds);
    std::chrono::year_month_day date(days);
    std::chrono::hh_mm_ss time(seconds - days);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.0000000", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

} // namespace framework
