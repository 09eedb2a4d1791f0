/*
 * Counts timers down by the frame deltas their owner passes to advance() and runs each action
 * once. Nothing fires between those calls.
 */
#include "sdk/core/kit_timers.h"

#include <algorithm>

namespace sdk {

KitTimers::Id KitTimers::after(Clock clock, double seconds, std::function<void()> action) {
    // Ids start at 1 and are not reused, so 0 can stand for no timer.
    const Id id = ++nextId_;
    timers_.push_back({id, clock, seconds, std::move(action)});
    return id;
}

void KitTimers::cancel(Id id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool KitTimers::pending(Id id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void KitTimers::advance(double scaledDelta, double unscaledDelta) {
    // Due ids are collected before any action runs, so a timer scheduled by an action waits for a
    // later advance(), even with zero seconds.
    std::vector<Id> due;
    for (auto& t : timers_) {
        t.remaining -= t.clock == Clock::Scaled ? scaledDelta : unscaledDelta;
        // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, not
        // 0.
        if (t.remaining <= 1e-9) {
            due.push_back(t.id);
        }
    }
    // An action may schedule or cancel timers: look each one up again before running it.
    for (Id id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) {
            continue;
        }
        // The action is moved out and its entry erased first, because running it may grow or
        // shrink timers_ and invalidate the iterator.
        auto action = std::move(it->action);
        timers_.erase(it);
        action();
    }
}

} // namespace sdk
