#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace framework::testing {

// Stands in for the main loop: jobs posted from a worker wait here until the test runs them.
class MainQueue {
public:
    void post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Runs posted jobs until `until` holds, waiting for the worker in between.
    template <class Pred>
    bool runUntil(Pred until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!until() && std::chrono::steady_clock::now() < deadline) {
            std::deque<std::function<void()>> jobs;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(jobs_);
            }
            for (auto& job : jobs) {
                job();
            }
            std::this_thread::yield();
        }
        return until();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
};

} // namespace framework::testing
