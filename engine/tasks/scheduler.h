#pragma once

#include "engine/core/time.h"

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// The main loop's coroutine scheduler. The engine calls runContinuations() once per frame after the update
// phase and runEndOfFrame() at the end of the frame, before destroyed objects go.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void runContinuations();
    void runEndOfFrame();

    // Queues a job for the main thread; safe from any thread. Jobs run in runContinuations().
    void post(std::function<void()> job);

    const Time& time() const { return time_; }

private:
    const Time& time_;
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace engine
