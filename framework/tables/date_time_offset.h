#pragma once

#include "framework/tables/type_converter.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// A moment in universal time, to 100 ns, with the offset from universal time it was written in. It covers
// the years 1 to 9999, which the system clock's nanoseconds cannot.
struct DateTimeOffset {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    std::chrono::sys_time<Ticks> UtcDateTime{};
    std::chrono::minutes Offset{0};

    // The lenient reading of a date with or without a time and an offset, white space around allowed:
    //   date    yyyy-M-d, yyyy/M/d or M/d/yyyy
    //   time    after "T" or white space: H:mm, H:mm:ss or H:mm:ss.f (one to seven fraction digits)
    //   offset  after the time or the date, white space allowed before it: Z, +h, +hh, +hh:mm or +hhmm (or -),
    //           at most 14 hours
    // A text without an offset reads at offset zero, so that a table means the same on every device. Anything
    // else, an impossible date or time, or a moment outside the years 1 to 9999, gives nothing.
    static std::optional<DateTimeOffset> TryParse(std::string_view text);
    // "yyyy-MM-ddTHH:mm:ss" in the moment's own offset, the fraction without trailing zeros (none when whole),
    // then "+hh:mm" or "-hh:mm"; it reads back to the same value.
    std::string ToString() const;

    bool operator==(const DateTimeOffset&) const = default;
};

// A cell that is empty or not a date fails with the conversion error.
template <>
struct CellConverter<DateTimeOffset> {
    static DateTimeOffset FromString(std::string_view text);
    static std::string ToString(const DateTimeOffset& value) { return value.ToString(); }
};

} // namespace framework
