/*
 * Runs jobs from one queue guarded by mutex_, which also guards the stop flag and the count of
 * unfinished jobs. post() adds a job and wakes a worker, which runs it outside the lock so that
 * others can post or take meanwhile. waitIdle() sleeps until the count is back at 0.
 */
#include "engine/tasks/thread_pool.h"

#include "engine/log/log.h"

namespace engine {

ThreadPool::ThreadPool(std::size_t threadCount, std::function<void()> onThreadStart)
    : onThreadStart_(std::move(onThreadStart)) {
    threads_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        threads_.emplace_back([this] { workerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        thread.join();
    }
}

void ThreadPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Counted from posting, so a job that posts another keeps the count above 0.
        ++unfinished_;
    }
    wake_.notify_one();
}

void ThreadPool::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unfinished_ == 0; });
}

void ThreadPool::workerLoop() {
    if (onThreadStart_) {
        onThreadStart_();
    }
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping ends a worker only once the queue is empty, so jobs still queued get run.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            log::currentException();
        }
        // Destroys the job's captures outside the lock and before the job counts as finished, so
        // waitIdle() does not return while they are alive.
        job = nullptr;
        std::lock_guard lock(mutex_);
        if (--unfinished_ == 0) {
            idle_.notify_all();
        }
    }
}

} // namespace engine
