#include "engine/core/clock.h"

namespace engine {

double RealTimeClock::nextFrameDelta(double nominalDelta) {
    const auto now = std::chrono::steady_clock::now();
    const double delta = last_ ? std::chrono::duration<double>(now - *last_).count() : nominalDelta;
    last_ = now;
    return delta;
}

void ManualCalendarClock::advance(double seconds) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
}

} // namespace engine
