/*
 * Turns the text of a date cell into a moment and writes a moment back as text. Parsing trims the
 * cell, then moves one Cursor through date, time and offset in that order. ReadTime and ReadOffset
 * share a failed flag: an absent part leaves it alone, a malformed part sets it. The range check
 * comes last because it needs both the local and the universal moment.
 */
#include "framework/tables/date_time_offset.h"

#include <fmt/format.h>

namespace framework {

namespace {

using Ticks = DateTimeOffset::Ticks;

// Reads a text left to right; every read either takes what it wants or leaves the position as it was.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    std::size_t Position() const { return at_; }
    void Reset(std::size_t position) { at_ = position; }

    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool SkipWhite() {
        const std::size_t from = at_;
        while (at_ < text_.size() && cell_text::IsNumberWhite(text_[at_])) {
            ++at_;
        }
        return at_ > from;
    }
    // Between `least` and `most` digits; with `count` the number read.
    std::optional<int> Number(std::size_t least, std::size_t most, std::size_t* count = nullptr) {
        std::size_t end = at_;
        int value = 0;
        // Stops after `most` digits and leaves further ones unread, so "20245" under (4, 4) gives
        // 2024 with the 5 still waiting. Callers ask for at most seven digits, which keeps value
        // within an int.
        while (end < text_.size() && end - at_ < most && text_[end] >= '0' && text_[end] <= '9') {
            value = value * 10 + (text_[end] - '0');
            ++end;
        }
        if (end - at_ < least) {
            return std::nullopt;
        }
        if (count) {
            *count = end - at_;
        }
        at_ = end;
        return value;
    }
    bool NextIsDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<std::chrono::year_month_day> ReadDate(Cursor& in) {
    const std::size_t start = in.Position();
    // yyyy-M-d or yyyy/M/d
    if (auto year = in.Number(4, 4)) {
        for (char separator : {'-', '/'}) {
            if (in.Take(separator)) {
                auto month = in.Number(1, 2);
                // The second separator must be the same as the first, so "2024-1/2" is refused.
                if (month && in.Take(separator)) {
                    if (auto day = in.Number(1, 2)) {
                        // Only digit counts are checked here: 2024-2-30 is returned as it stands,
                        // and TryParse refuses it through ok().
                        return std::chrono::year(*year) / static_cast<unsigned>(*month) / static_cast<unsigned>(*day);
                    }
                }
                // Four digits and a separator cannot begin M/d/yyyy, whose month has at most two
                // digits, so the other form is not tried.
                return std::nullopt;
            }
        }
    }
    in.Reset(start);
    // M/d/yyyy
    auto month = in.Number(1, 2);
    if (!month || !in.Take('/')) {
        return std::nullopt;
    }
    auto day = in.Number(1, 2);
    if (!day || !in.Take('/')) {
        return std::nullopt;
    }
    auto year = in.Number(4, 4);
    if (!year) {
        return std::nullopt;
    }
    return std::chrono::year(*year) / static_cast<unsigned>(*month) / static_cast<unsigned>(*day);
}

// H:mm[:ss[.f]]; nothing read when the text has no time there.
std::optional<Ticks> ReadTime(Cursor& in, bool& failed) {
    auto hour = in.Number(1, 2);
    if (!hour) {
        return std::nullopt;
    }
    // An hour needs its minutes: "12" alone sets failed instead of counting as an absent time.
    auto minute = in.Take(':') ? in.Number(2, 2) : std::nullopt;
    if (!minute || *hour > 23 || *minute > 59) {
        failed = true;
        return std::nullopt;
    }
    Ticks time = std::chrono::hours(*hour) + std::chrono::minutes(*minute);
    if (in.Take(':')) {
        auto second = in.Number(2, 2);
        if (!second || *second > 59) {
            failed = true;
            return std::nullopt;
        }
        time += std::chrono::seconds(*second);
        if (in.Take('.')) {
            std::size_t digits = 0;
            auto fraction = in.Number(1, 7, &digits);
            // Number stops at seven digits, so an eighth has to be looked for here; it is an
            // error, not something to round.
            if (!fraction || in.NextIsDigit()) {
                failed = true;
                return std::nullopt;
            }
            // Scales the fraction to seven places: ".25" reads as 25 with two digits, and five
            // multiplications make it 2,500,000 ticks, a quarter of a second.
            std::int64_t ticks = *fraction;
            for (std::size_t i = digits; i < 7; ++i) {
                ticks *= 10;
            }
            time += Ticks(ticks);
        }
    }
    return time;
}

// Z, +h, +hh, +hh:mm, +hhmm (or -); nothing read when there is no sign or Z.
std::optional<std::chrono::minutes> ReadOffset(Cursor& in, bool& failed) {
    if (in.Take('Z')) {
        return std::chrono::minutes(0);
    }
    const bool negative = in.Take('-');
    if (!negative && !in.Take('+')) {
        return std::nullopt;
    }
    std::size_t digits = 0;
    auto hours = in.Number(1, 2, &digits);
    // Starts at zero for an offset of hours only, and becomes empty when minutes are begun but
    // incomplete. "+530" reads 53 as the hours, finds a single digit for the minutes and fails.
    std::optional<int> minutes = 0;
    if (hours && in.Take(':')) {
        minutes = in.Number(2, 2);
    } else if (hours && digits == 2 && in.NextIsDigit()) {
        minutes = in.Number(2, 2);
    }
    // The limit applies to the sum, so +14:00 (840 minutes) passes and +14:30 (870) does not.
    if (!hours || !minutes || *minutes > 59 || *hours * 60 + *minutes > 14 * 60) {
        failed = true;
        return std::nullopt;
    }
    std::chrono::minutes offset(*hours * 60 + *minutes);
    return negative ? -offset : offset;
}

// The valid range is half-open: kEarliest belongs to it, kEnd is the first moment past it.
constexpr auto kEarliest = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
constexpr auto kEnd = std::chrono::sys_days(std::chrono::year(10000) / 1 / 1);

} // namespace

std::optional<DateTimeOffset> DateTimeOffset::TryParse(std::string_view text) {
    Cursor in(cell_text::TrimNumberWhite(text));
    auto date = ReadDate(in);
    if (!date || !date->ok()) {
        return std::nullopt;
    }
    bool failed = false;
    std::optional<Ticks> time;
    const std::size_t afterDate = in.Position();
    if (in.Take('T') || in.SkipWhite()) {
        time = ReadTime(in, failed);
        // After "2024-1-1 +02:00" the rewind lets the offset be read. After "2024-1-1T" it goes
        // back to the T, which no later step takes, so AtEnd refuses the text.
        if (!time && !failed) {
            in.Reset(afterDate); // white space before an offset, not a time
        }
    }
    in.SkipWhite();
    auto offset = ReadOffset(in, failed);
    if (failed || !in.AtEnd()) {
        return std::nullopt;
    }
    const auto local = std::chrono::sys_days(*date) + time.value_or(Ticks(0));
    const auto universal = local - offset.value_or(std::chrono::minutes(0));
    // Both moments are checked because the offset can carry just one over the edge.
    // 0001-01-01T00:00+01:00 is in range locally but not in universal time; 0000-12-31T23:00-02:00
    // is the reverse. ToString relies on the local year having four digits.
    if (universal < kEarliest || universal >= kEnd || local < kEarliest || local >= kEnd) {
        return std::nullopt;
    }
    return DateTimeOffset{universal, offset.value_or(std::chrono::minutes(0))};
}

std::string DateTimeOffset::ToString() const {
    const auto local = UtcDateTime + Offset;
    // floor rather than a truncating cast: for moments before 1970 the count is negative, and
    // rounding down keeps the time of day from going below zero.
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss<Ticks> time(local - days);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                   time.hours().count(), time.minutes().count(), time.seconds().count());
    if (const auto fraction = time.subseconds().count(); fraction != 0) {
        // Padding to seven places keeps leading zeros: 500 ticks become "0000500" and then
        // "00005". The fraction is not zero here, so a digit other than '0' is found.
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    // The sign is written separately, so the parts are taken from the absolute value: -330 gives
    // "-05:30", where dividing -330 itself would put a minus on both parts.
    const auto minutes = Offset.count() < 0 ? -Offset.count() : Offset.count();
    text += fmt::format("{}{:02}:{:02}", Offset.count() < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

DateTimeOffset CellConverter<DateTimeOffset>::FromString(std::string_view text) {
    if (auto value = DateTimeOffset::TryParse(text)) {
        return *value;
    }
    ThrowConversionFailed<DateTimeOffset>(text);
}

} // namespace framework
