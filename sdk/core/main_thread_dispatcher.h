#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string_view>

namespace sdk {

// The kit's hand-off from any thread to the main thread: a scene object kept across scene loads that runs one
// job per frame in its update, and one more at the end of every frame while the time scale is exactly 0, so
// what the kit reports reaches the game on a later frame than the one in which it happened.
class MainThreadDispatcher : public engine::Component {
public:
    using Job = std::function<void()>;
    static constexpr std::string_view kObjectName = "MainThreadDispatcher";

    MainThreadDispatcher() = default;
    ~MainThreadDispatcher() override;

    // The live dispatcher, created on its own object when there is none. Creating it is main-thread work.
    static MainThreadDispatcher* wkr();
    // The live dispatcher or nothing; never creates one.
    static MainThreadDispatcher* current();

    // Appends the jobs as one contiguous batch. Any thread.
    void AddJob(std::initializer_list<Job> jobs);
    void AddJob(Job job) { AddJob({std::move(job)}); }

    // The per-frame step: runs at most one job. An empty job uses up the turn.
    void runFrameStep();
    std::size_t pendingJobs() const;

protected:
    void awake() override;
    void update() override { runFrameStep(); }
    void onDestroy() override;

private:
    bool takeJob(Job& job);
    static void runJob(const Job& job);
    void drain();
    void unregister();

    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
    engine::Connection loopUnScale_;
};

} // namespace sdk
