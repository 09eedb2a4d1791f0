#pragma once

#include "engine/tasks/scheduler.h"

#include <coroutine>
#include <functional>
#include <stdexcept>
#include <utility>

// Waits for Task coroutines, on the current() scheduler of the main thread. Each takes an optional
// cancellation token: a wait whose token is (or becomes) cancelled ends with OperationCanceled.
namespace engine {

namespace detail {

inline Scheduler& mainThreadScheduler() {
    if (auto* scheduler = Scheduler::current()) {
        return *scheduler;
    }
    throw std::logic_error("this wait needs the main thread's scheduler (no Scheduler::Scope is active)");
}

class WaitAwaiter {
public:
    explicit WaitAwaiter(CancellationToken token) : scheduler_(mainThreadScheduler()) {
        wait_.token = std::move(token);
    }
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;

    void await_resume() const { wait_.finish(); }

protected:
    // An already cancelled token ends the wait without suspending.
    bool cancelledAlready() {
        wait_.canceled = wait_.token.isCancellationRequested();
        return wait_.canceled;
    }

    Scheduler& scheduler_;
    Wait wait_;
};

class NextFrameAwaiter : public WaitAwaiter {
public:
    using WaitAwaiter::WaitAwaiter;
    bool await_ready() { return cancelledAlready(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        return scheduler_.waitNextFrame(wait_);
    }
};

class EndOfFrameAwaiter : public WaitAwaiter {
public:
    using WaitAwaiter::WaitAwaiter;
    bool await_ready() { return cancelledAlready(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        return scheduler_.waitEndOfFrame(wait_);
    }
};

class DelayAwaiter : public WaitAwaiter {
public:
    DelayAwaiter(double seconds, TimeKind clock, CancellationToken token)
        : WaitAwaiter(std::move(token)), seconds_(seconds), clock_(clock) {}
    bool await_ready() { return cancelledAlready(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        return scheduler_.waitDelay(wait_, clock_, seconds_);
    }

private:
    double seconds_;
    TimeKind clock_;
};

class WaitUntilAwaiter : public WaitAwaiter {
public:
    WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
        : WaitAwaiter(std::move(token)), predicate_(std::move(predicate)) {}
    bool await_ready() { return cancelledAlready() || predicate_(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        return scheduler_.waitUntil(wait_, predicate_);
    }

private:
    std::function<bool()> predicate_;
};

} // namespace detail

// Resumes in the next frame's runContinuations().
inline detail::NextFrameAwaiter nextFrame(CancellationToken token = {}) {
    return detail::NextFrameAwaiter(std::move(token));
}

// Resumes in this frame's runEndOfFrame() (the next frame's, when already there).
inline detail::EndOfFrameAwaiter endOfFrame(CancellationToken token = {}) {
    return detail::EndOfFrameAwaiter(std::move(token));
}

// Resumes in the first runContinuations() at which the clock has moved on by the given seconds.
inline detail::DelayAwaiter delay(double seconds, TimeKind clock = TimeKind::Scaled, CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds, clock, std::move(token));
}
inline detail::DelayAwaiter delay(double seconds, CancellationToken token) {
    return detail::DelayAwaiter(seconds, TimeKind::Scaled, std::move(token));
}

// Goes on at once when the predicate is already true, otherwise checks it once per frame in
// runContinuations(). A predicate that throws ends the wait with its exception.
inline detail::WaitUntilAwaiter waitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return detail::WaitUntilAwaiter(std::move(predicate), std::move(token));
}

} // namespace engine
