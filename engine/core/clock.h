#pragma once

#include <chrono>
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
// the system calendar ignores that and reads the wall clock.
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~CalendarClock() = default;
    virtual TimePoint now() const = 0;
    virtual void advance(double seconds) { static_cast<void>(seconds); }
};

class SystemCalendarClock final : public CalendarClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// A calendar that moves only with the engine's frames or when set; for tests and reproducible runs.
class ManualCalendarClock final : public CalendarClock {
public:
    explicit ManualCalendarClock(TimePoint start = TimePoint{}) : now_(start) {}
    TimePoint now() const override { return now_; }
    void advance(double seconds) override;
    void set(TimePoint when) { now_ = when; }

private:
    TimePoint now_;
};

} // namespace engine
