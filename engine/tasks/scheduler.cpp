#include "engine/tasks/scheduler.h"

#include "engine/log/log.h"

namespace engine {

void Scheduler::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(job));
}

void Scheduler::runContinuations() {
    std::deque<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(posted_);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (...) {
            log::currentException();
        }
    }
}

void Scheduler::runEndOfFrame() {}

} // namespace engine
