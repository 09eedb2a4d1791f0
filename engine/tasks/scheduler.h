#pragma once

#include "engine/core/time.h"
#include "engine/tasks/cancellation.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool;

// Which clock a delay counts on. Scaled time stands still while the time scale is 0.
enum class TimeKind { Scaled, Unscaled, Realtime };

namespace detail {

// One suspended wait. It lives in the waiting coroutine's frame, which stays alive until the wait is resumed.
struct Wait {
    std::coroutine_handle<> handle;
    CancellationToken token;
    bool canceled = false;
    std::exception_ptr error;
    std::uint64_t id = 0;             // set while a cancellable wait is queued
    std::uint64_t cancelCallback = 0; // its registration on the token

    // Called on resumption: a cancelled wait ends its coroutine with OperationCanceled.
    void finish() const {
        if (canceled) {
            throw OperationCanceled();
        }
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

} // namespace detail

// The main loop's coroutine scheduler. The engine calls runContinuations() once per frame after the update
// phase and runEndOfFrame() at the end of the frame, before destroyed objects go.
//
// runContinuations() resumes, in this order: next-frame waits queued in an earlier frame, due delays (in the
// order they were queued), wait-untils whose predicate is now true (each predicate is checked once per frame),
// then jobs and main-thread hops posted from other threads, in posting order. A wait queued while this runs is
// first looked at in the next frame. Exceptions escaping a resumed coroutine or a job are logged; the frame goes on.
//
// Cancellation: a wait whose token is cancelled on the main thread ends at once, inside cancel(), with
// OperationCanceled, so the routine of a component unwinds while the component still exists. A token cancelled
// on another thread ends its waits in the next runContinuations().
//
// The ambient scheduler: awaitables (nextFrame(), delay(), ...) find their scheduler through current(), a
// thread-local pointer that a Scheduler::Scope sets. The engine holds a Scope while it runs a frame; the
// scheduler also sets one itself while it resumes continuations. Everything except post() and the worker
// pool is main-thread only.
//
// Destroying the scheduler finishes the worker pool's jobs, then ends every wait still pending with
// OperationCanceled, so no coroutine frame is leaked.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void runContinuations();
    void runEndOfFrame();

    // Queues a job for the main thread; safe from any thread. Jobs run in runContinuations().
    void post(std::function<void()> job);

    const Time& time() const { return time_; }

    // The scheduler of the main loop running on this thread, or null.
    static Scheduler* current();
    // On a worker thread of a scheduler's pool: that scheduler; null elsewhere.
    static Scheduler* ofWorkerThread();

    // Makes a scheduler current() on this thread while it lives; restores the previous one after.
    class Scope {
    public:
        explicit Scope(Scheduler& scheduler);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Scheduler* previous_;
    };

    // Used by the awaitables. Each returns false when the wait must not suspend (the scheduler is shutting
    // down: the wait is then marked cancelled).
    bool waitNextFrame(detail::Wait& wait);
    bool waitEndOfFrame(detail::Wait& wait);
    bool waitDelay(detail::Wait& wait, TimeKind clock, double seconds);
    bool waitUntil(detail::Wait& wait, const std::function<bool()>& predicate);
    // Resumes the wait on the main thread in runContinuations(); safe from any thread.
    void postResume(detail::Wait& wait);
    // Resumes the wait on a worker thread.
    bool resumeOnWorker(detail::Wait& wait);

    // Blocks until the worker pool has run every job handed to it (and the jobs those hand on).
    void waitForWorkers();
    // On: runContinuations() waits for the workers before each of its passes, and settleWorkers() waits too,
    // so what the workers were handed is finished at the same point of the same frame however loaded the
    // machine is. The engine switches it on for the virtual clock.
    void setWaitsForWorkers(bool on) { waitsForWorkers_ = on; }
    void settleWorkers() {
        if (waitsForWorkers_) {
            waitForWorkers();
        }
    }
    // Finishes the worker pool's jobs, then ends every pending wait with OperationCanceled; waits started after
    // this end at once. The engine calls it before it destroys its scenes, so routines unwind while the services
    // they use still exist. Idempotent; the destructor calls it too.
    void shutdown();

    // Waits not yet resumed, for tests and diagnostics.
    std::size_t pendingCount() const;

private:
    struct FrameWait {
        detail::Wait* wait;
        std::int64_t frame;
    };
    struct DelayWait {
        detail::Wait* wait;
        TimeKind clock;
        double due;
    };
    struct UntilWait {
        detail::Wait* wait;
        const std::function<bool()>* predicate;
    };
    struct Posted {
        std::function<void()> job;
        detail::Wait* wait = nullptr;
    };

    double now(TimeKind clock) const;
    void watchCancellation(detail::Wait& wait);
    void cancelWait(std::uint64_t id);
    void runNextFrameWaits();
    void runDelays();
    void runWaitUntils();
    void runPosted();
    static void resume(detail::Wait& wait);
    void cancelEverything();

    const Time& time_;
    std::thread::id mainThread_;
    bool waitsForWorkers_ = false;
    std::uint64_t nextWaitId_ = 0;
    std::vector<FrameWait> nextFrame_;
    std::vector<DelayWait> delays_;
    std::vector<UntilWait> untils_;
    std::vector<FrameWait> endOfFrame_;
    mutable std::mutex mutex_;
    std::deque<Posted> posted_;
    std::unique_ptr<ThreadPool> pool_;
    std::atomic<bool> stopping_{false};
};

} // namespace engine
