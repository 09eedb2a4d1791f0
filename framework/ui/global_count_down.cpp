/*
 * Keeps one static start time and length, written by StartCountDown and read by TimeLeft, so a new
 * start replaces the countdown in progress.
 */
#include "framework/ui/global_count_down.h"

namespace framework {

void GlobalCountDown::StartCountDown(Duration duration, const engine::CalendarClock& clock) {
    start_ = clock.now();
    total_ = duration;
}

GlobalCountDown::Duration GlobalCountDown::TimeLeft(const engine::CalendarClock& clock) {
    // With 5000 ms started 2000 ms ago this is 3000; after 7000 ms it is -2000, which the next
    // line turns into zero.
    const auto left = total_ - std::chrono::duration_cast<Duration>(clock.now() - start_);
    return left > Duration::zero() ? left : Duration::zero();
}

std::int64_t GlobalCountDown::CurrentTimeMillis(const engine::CalendarClock& clock) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
}

std::int64_t GlobalCountDown::CurrentTimeSecond(const engine::CalendarClock& clock) {
    return std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch()).count();
}

} // namespace framework
