#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of worker threads running queued jobs in order of arrival. Destruction runs the jobs still
// queued, then joins the threads. An exception escaping a job is logged.
class ThreadPool {
public:
    // onThreadStart runs first on each worker thread (to set thread-local state).
    ThreadPool(std::size_t threadCount, std::function<void()> onThreadStart);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    void post(std::function<void()> job);
    // Blocks until every job posted so far, and every job those post, has run. Not from a worker.
    void waitIdle();

private:
    void workerLoop();

    std::function<void()> onThreadStart_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::size_t unfinished_ = 0; // queued or running
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
