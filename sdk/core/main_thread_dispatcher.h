#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>

namespace sdk {

// The kit's hand-off from any thread to the main thread. The main thread runs one job per frame, and one more
// at the end of every frame while the time scale is exactly 0, so what the kit reports reaches the game on a
// later frame than the one in which it happened.
class MainThreadDispatcher {
public:
    using Job = std::function<void()>;

    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // The live dispatcher, created when there is none. Main thread only.
    static MainThreadDispatcher* wkr();
    // The live dispatcher or nothing; never creates one.
    static MainThreadDispatcher* current();

    // Appends the jobs as one contiguous batch. Any thread.
    void AddJob(std::initializer_list<Job> jobs);
    void AddJob(Job job) { AddJob({std::move(job)}); }

    // The per-frame step: runs at most one job. An empty job uses up the turn.
    void runFrameStep();
    // The end-of-frame routine: one more step when the time scale is exactly 0.
    void runEndOfFrame(float timeScale);

    std::size_t pendingJobs() const;

    // Drops the dispatcher wkr() created on its own (after draining it).
    static void destroyAutoCreated();

private:
    bool takeJob(Job& job);
    static void runJob(const Job& job);
    void drain();

    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
    bool registered_ = false;
};

} // namespace sdk
