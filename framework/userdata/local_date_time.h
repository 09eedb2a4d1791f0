#pragma once

#include "framework/tables/date_time_offset.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// A calendar date and time of day without a zone, as saved documents hold it: the reading of a wall clock, not
// an instant. The fields are kept as if they were UTC, so the arithmetic of system time applies to them.
struct LocalDateTime {
    using Ticks = DateTimeOffset::Ticks;

    std::chrono::sys_time<Ticks> Value = MinValue().Value;

    // 0001-01-01T00:00:00, the value of a date-time nobody set.
    static constexpr LocalDateTime MinValue() {
        return LocalDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};
    }
    static LocalDateTime FromSystem(std::chrono::system_clock::time_point moment) {
        return LocalDateTime{std::chrono::floor<Ticks>(moment)};
    }

    // "yyyy-MM-ddTHH:mm:ss", with the fraction (trailing zeros dropped) only when it is not zero.
    std::string ToString() const;
    // That form, also with a fraction or a zone ("Z", "+hh:mm"); a zone is dropped and the written wall time kept.
    static std::optional<LocalDateTime> TryParse(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
    auto operator<=>(const LocalDateTime&) const = default;
};

} // namespace framework
