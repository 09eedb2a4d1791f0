#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Where frame time comes from. The engine asks once per frame how many seconds passed since the last frame.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // `nominalDelta` is the engine's configured frame delta; a clock may use it or measure instead.
    virtual double nextFrameDelta(double nominalDelta) = 0;
    // True when frames take no real time, so each frame must wait for its worker jobs to stay repeatable.
    virtual bool waitsForWorkers() const { return false; }
};

// Headless runs and tests: every frame lasts exactly the nominal delta and nothing sleeps.
class VirtualClock final : public FrameClock {
public:
    double nextFrameDelta(double nominalDelta) override { return nominalDelta; }
    bool waitsForWorkers() const override { return true; }
};

// The window's clock: the measured steady time since the previous frame (the first frame takes the nominal delta).
class RealTimeClock final : public FrameClock {
public:
    double nextFrameDelta(double nominalDelta) override;

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

// Calendar time (dates, "seconds away" across sessions). The engine advances it by each frame's unscaled delta;
// the system calendar ignores that and reads the wall clock. Instants are UTC; utcOffset gives the local time
// zone's offset at an instant, so local dates and midnights (a day counter's) come from the same clock.
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~CalendarClock() = default;
    virtual TimePoint now() const = 0;
    virtual void advance(double seconds) { static_cast<void>(seconds); }
    // How far local time is ahead of UTC at that instant (negative west of Greenwich). UTC unless overridden.
    virtual std::chrono::seconds utcOffset(TimePoint at) const;

    // The local calendar date at the instant.
    std::chrono::year_month_day localDate(TimePoint at) const;
    // The instant the local date of `at` began (local midnight), also across a change of the offset that day.
    TimePoint localMidnight(TimePoint at) const;
    TimePoint localMidnight() const { return localMidnight(now()); }
    // Whole local calendar days from the date of `from` to the date of `to`; negative when `to` is the earlier
    // day. A day of 23 or 25 hours (a clock change) counts as one day.
    std::int64_t localDaysBetween(TimePoint from, TimePoint to) const;
};

// The wall clock, in the system's time zone (the TZ setting, else the system's zone).
class SystemCalendarClock final : public CalendarClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds utcOffset(TimePoint at) const override;
};

// A calendar that moves only with the engine's frames or when set; for tests and reproducible runs.
class ManualCalendarClock final : public CalendarClock {
public:
    explicit ManualCalendarClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint now() const override { return now_; }
    void advance(double seconds) override;
    void set(TimePoint when) { now_ = when; }
    // The local time zone: a fixed offset, or one that changes with the instant (summer time).
    void setUtcOffset(std::chrono::seconds offset);
    void setUtcOffset(std::function<std::chrono::seconds(TimePoint)> offsetAt) { offsetAt_ = std::move(offsetAt); }
    std::chrono::seconds utcOffset(TimePoint at) const override;

private:
    TimePoint now_;
    std::function<std::chrono::seconds(TimePoint)> offsetAt_;
};

} // namespace engine
