#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

// Timed routines of one kit object, on scaled game time (standing still at time scale 0) or unscaled time.
// They die with their owner. Main thread only.
class KitTimers {
public:
    enum class Clock { Scaled, Unscaled };
    using Id = std::uint64_t;

    Id after(Clock clock, double seconds, std::function<void()> action);
    void cancel(Id id);
    bool pending(Id id) const;
    // Advances both clocks and runs what fell due, in the order due (then in the order scheduled).
    void advance(double scaledDelta, double unscaledDelta);
    std::size_t size() const { return timers_.size(); }

private:
    struct Timer {
        Id id;
        Clock clock;
        double remaining;
        std::function<void()> action;
    };
    std::vector<Timer> timers_;
    Id nextId_ = 0;
};

} // namespace sdk
