/*
 * Turns a stored first-start date into a running day number. Initialize reads the date from the
 * preferences, or stores today's when none can be read, and keeps it in firstOpenDate.
 * GetCurrentDay subtracts that from a freshly read local date, so Initialize must run before the
 * day is asked for.
 */
#include "game/progress/local_day_service.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <charconv>
#include <fmt/format.h>

namespace game {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::chrono::sys_days kTickEpoch = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
constexpr std::uint64_t kLocalKindBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

} // namespace

std::string LocalDayService::EncodeFirstOpen(std::chrono::sys_days localDate, const engine::CalendarClock& calendar) {
    // An instant inside that local day, then the instant its local midnight began.
    const auto noon = std::chrono::system_clock::time_point{localDate} + std::chrono::hours{12};
    // Subtracting the offset turns local noon into a UTC instant: at UTC+2, 12:00 becomes 10:00
    // UTC. Starting from noon leaves hours of slack, so an offset that shifts by an hour that day
    // still lands on the right date.
    const auto midnight = calendar.localMidnight(noon - calendar.utcOffset(noon));
    const auto ticks = static_cast<std::uint64_t>(
        (std::chrono::floor<Ticks>(midnight) - std::chrono::sys_time<Ticks>{kTickEpoch}).count());
    // Bit 63 makes the signed value negative, so the text starts with a minus sign, which
    // from_chars accepts on the way back.
    return std::to_string(static_cast<std::int64_t>(kLocalKindBit | (ticks & kTicksMask)));
}

std::optional<std::chrono::sys_days> LocalDayService::DecodeFirstOpen(std::string_view text,
                                                                      const engine::CalendarClock& calendar) {
    std::int64_t raw = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), raw);
    // The whole text must be consumed: "12x" parses as 12 but is rejected for its tail, as are an
    // empty text and a number beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // The mask drops the two top bits, so the sign never reaches the tick count.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(raw) & kTicksMask);
    const auto utc = std::chrono::sys_time<Ticks>{kTickEpoch} + Ticks{ticks};
    return std::chrono::sys_days{
        calendar.localDate(std::chrono::time_point_cast<std::chrono::system_clock::duration>(utc))};
}

const engine::CalendarClock& LocalDayService::Calendar() const {
    static const engine::SystemCalendarClock system;
    if (runtime_ && runtime_->engine) {
        return runtime_->engine->calendar();
    }
    return system;
}

std::chrono::sys_days LocalDayService::Today() const {
    return std::chrono::sys_days{Calendar().localDate(Calendar().now())};
}

void LocalDayService::Initialize() {
    engine::log::info("LocalDayService initialized");
    std::optional<std::chrono::sys_days> stored;
    if (store_->hasKey(FirstOpenKey)) {
        const std::string text = store_->getString(FirstOpenKey);
        stored = DecodeFirstOpen(text, Calendar());
        if (!stored) {
            // An unreadable date would stop the day count for good: start counting again from today.
            engine::log::error("[LocalDayService] Unreadable " + std::string(FirstOpenKey) + " '" + text +
                               "'; counting from today");
        }
    }
    if (stored) {
        firstOpenDate = *stored;
    } else {
        // A missing and an unreadable key both end here, and the new date replaces whatever was
        // stored.
        firstOpenDate = Today();
        store_->setString(FirstOpenKey, EncodeFirstOpen(firstOpenDate, Calendar()));
        store_->save();
    }
    const std::chrono::year_month_day date{firstOpenDate};
    engine::log::info(fmt::format("[LocalDayService] Current Day: {0} (FirstOpenDate: {1:04}-{2:02}-{3:02})",
                                  GetCurrentDay(), static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                                  static_cast<unsigned>(date.day())));
}

std::int32_t LocalDayService::GetCurrentDay() {
    // Today is read anew on each call, so the number moves on at local midnight without a restart:
    // from 1 March to 3 March it is 2.
    return static_cast<std::int32_t>((Today() - firstOpenDate).count());
}

} // namespace game
