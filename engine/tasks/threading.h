#pragma once

#include "engine/tasks/scheduler.h"

#include <coroutine>
#include <stdexcept>

// Hops between the main thread and the scheduler's worker pool:
//     co_await switchToThreadPool();   // the coroutine goes on on a worker thread
//     ... blocking or heavy work, no engine calls ...
//     co_await switchToMainThread();   // back, resumed in the next runContinuations()
namespace engine {

namespace detail {

inline Scheduler& owningScheduler() {
    if (auto* scheduler = Scheduler::current()) {
        return *scheduler;
    }
    if (auto* scheduler = Scheduler::ofWorkerThread()) {
        return *scheduler;
    }
    throw std::logic_error("no scheduler owns this thread");
}

class ThreadPoolAwaiter {
public:
    ThreadPoolAwaiter() : scheduler_(owningScheduler()) {}
    ThreadPoolAwaiter(const ThreadPoolAwaiter&) = delete;
    ThreadPoolAwaiter& operator=(const ThreadPoolAwaiter&) = delete;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        return scheduler_.resumeOnWorker(wait_);
    }
    void await_resume() const { wait_.finish(); }

private:
    Scheduler& scheduler_;
    Wait wait_;
};

class MainThreadAwaiter {
public:
    MainThreadAwaiter() : scheduler_(owningScheduler()) {}
    MainThreadAwaiter(const MainThreadAwaiter&) = delete;
    MainThreadAwaiter& operator=(const MainThreadAwaiter&) = delete;

    // Already on the main thread: nothing to do.
    bool await_ready() const noexcept { return Scheduler::current() == &scheduler_; }
    void await_suspend(std::coroutine_handle<> handle) {
        wait_.handle = handle;
        scheduler_.postResume(wait_);
    }
    void await_resume() const { wait_.finish(); }

private:
    Scheduler& scheduler_;
    Wait wait_;
};

} // namespace detail

inline detail::ThreadPoolAwaiter switchToThreadPool() {
    return {};
}
inline detail::MainThreadAwaiter switchToMainThread() {
    return {};
}

} // namespace engine
