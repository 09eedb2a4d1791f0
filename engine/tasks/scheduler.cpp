/*
 * Parks suspended coroutines in lists by what they wait for and resumes them from the per-frame
 * passes. The wait functions queue a pointer to a Wait, takeReady() picks the entries that are
 * due, and resume() unhooks each from its token and continues its coroutine. Cancelling a token
 * pulls the wait out early through cancelWait(). The lists are used without a lock, so work from
 * other threads comes in through posted_, which mutex_ guards. Once shutdown() has set stopping_,
 * the wait functions refuse new waits.
 */
#include "engine/tasks/scheduler.h"

#include "engine/log/log.h"
#include "engine/tasks/thread_pool.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {
namespace {

thread_local Scheduler* currentScheduler = nullptr;
thread_local Scheduler* workerHome = nullptr;

std::size_t workerCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown, and the clamp then still
    // gives 2 workers; 6 hardware threads give 3, and 16 give 4.
    return std::clamp<std::size_t>(hardware / 2, 2, 4);
}

// Moves the entries that are ready (or cancelled) out of the list, keeping the others in their order. The list
// is detached while predicates run, since a predicate may cancel a token (and so end another wait) or queue waits.
template <typename Entry, typename IsReady>
std::vector<Entry> takeReady(std::vector<Entry>& list, IsReady isReady) {
    std::vector<Entry> ready;
    std::vector<Entry> pending;
    pending.swap(list);
    for (auto& entry : pending) {
        // Checked before the predicate, so a cancelled wait ends even when its condition is not
        // met.
        if (entry.wait->token.isCancellationRequested()) {
            entry.wait->canceled = true;
            ready.push_back(entry);
        } else if (isReady(entry)) {
            ready.push_back(entry);
        } else {
            list.push_back(entry);
        }
    }
    return ready;
}

} // namespace

Scheduler::Scheduler(const Time& time) : time_(time), mainThread_(std::this_thread::get_id()) {}

Scheduler::~Scheduler() {
    shutdown();
}

void Scheduler::shutdown() {
    // Set first, so coroutines that unwind below cannot queue new waits. The pool goes before the
    // lists are emptied, because its last jobs may still post waits that cancelEverything() has to
    // collect.
    stopping_ = true;
    pool_.reset();
    Scope scope(*this);
    cancelEverything();
}

void Scheduler::waitForWorkers() {
    if (pool_) {
        pool_->waitIdle();
    }
}

Scheduler* Scheduler::current() {
    return currentScheduler;
}
Scheduler* Scheduler::ofWorkerThread() {
    return workerHome;
}

Scheduler::Scope::Scope(Scheduler& scheduler) : previous_(std::exchange(currentScheduler, &scheduler)) {}
Scheduler::Scope::~Scope() {
    currentScheduler = previous_;
}

void Scheduler::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    posted_.push_back({std::move(job), nullptr});
}

void Scheduler::postResume(detail::Wait& wait) {
    std::lock_guard lock(mutex_);
    posted_.push_back({nullptr, &wait});
}

bool Scheduler::waitNextFrame(detail::Wait& wait) {
    if (stopping_) {
        wait.canceled = true;
        return false;
    }
    watchCancellation(wait);
    // The frame stamp keeps the wait out of the current frame's pass: queued at frame 10, it is
    // resumed once frameCount reaches 11.
    nextFrame_.push_back({&wait, time_.frameCount});
    return true;
}

bool Scheduler::waitEndOfFrame(detail::Wait& wait) {
    if (stopping_) {
        wait.canceled = true;
        return false;
    }
    watchCancellation(wait);
    endOfFrame_.push_back({&wait, time_.frameCount});
    return true;
}

bool Scheduler::waitDelay(detail::Wait& wait, TimeKind clock, double seconds) {
    if (stopping_) {
        wait.canceled = true;
        return false;
    }
    watchCancellation(wait);
    // A negative or NaN delay would otherwise never come due (NaN compares false): treat it as none.
    delays_.push_back({&wait, clock, now(clock) + (seconds > 0.0 ? seconds : 0.0)});
    return true;
}

bool Scheduler::waitUntil(detail::Wait& wait, const std::function<bool()>& predicate) {
    if (stopping_) {
        wait.canceled = true;
        return false;
    }
    watchCancellation(wait);
    // Only the predicate's address is kept, so the caller's function must live until the wait is
    // resumed.
    untils_.push_back({&wait, &predicate});
    return true;
}

bool Scheduler::resumeOnWorker(detail::Wait& wait) {
    if (stopping_) {
        wait.canceled = true;
        return false;
    }
    if (!pool_) {
        pool_ = std::make_unique<ThreadPool>(workerCount(), [this] { workerHome = this; });
    }
    detail::Wait* waiting = &wait;
    // Resumes the handle directly, not through resume(): this wait was not registered with its
    // token, so cancelling the token does not end it while it sits in the pool.
    pool_->post([waiting] { waiting->handle.resume(); });
    return true;
}

std::size_t Scheduler::pendingCount() const {
    std::size_t posted = 0;
    {
        std::lock_guard lock(mutex_);
        posted = static_cast<std::size_t>(
            std::count_if(posted_.begin(), posted_.end(), [](const Posted& p) { return p.wait != nullptr; }));
    }
    return nextFrame_.size() + delays_.size() + untils_.size() + endOfFrame_.size() + posted;
}

double Scheduler::now(TimeKind clock) const {
    switch (clock) {
    case TimeKind::Scaled:
        return time_.time;
    case TimeKind::Unscaled:
        return time_.unscaledTime;
    case TimeKind::Realtime:
        return time_.realtimeSinceStartup;
    }
    return time_.time;
}

void Scheduler::watchCancellation(detail::Wait& wait) {
    if (!wait.token.canBeCancelled()) {
        return;
    }
    wait.id = ++nextWaitId_;
    const auto id = wait.id;
    // Captures the id, not the wait's address: by the time a posted cancellation runs, the wait
    // may have been resumed and its frame destroyed, and an id no longer queued simply finds
    // nothing.
    auto onCancel = [this, id] {
        if (std::this_thread::get_id() == mainThread_) {
            cancelWait(id);
            return;
        }
        auto cancelOnMainThread = [this, id] { cancelWait(id); };
        post(cancelOnMainThread);
    };
    // A token cancelled before this registration runs the callback at once; the wait is not queued yet then, and
    // the cancelled-token check of its list ends it instead.
    wait.cancelCallback = wait.token.addCallback(onCancel);
}

void Scheduler::cancelWait(std::uint64_t id) {
    auto takeFrom = [id](auto& list) -> detail::Wait* {
        auto found = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.wait->id == id; });
        if (found == list.end()) {
            return nullptr;
        }
        detail::Wait* wait = found->wait;
        // Out of the list before it is resumed, since the coroutine may queue another wait and so
        // change the lists.
        list.erase(found);
        return wait;
    };
    detail::Wait* wait = takeFrom(nextFrame_);
    wait = wait ? wait : takeFrom(delays_);
    wait = wait ? wait : takeFrom(untils_);
    wait = wait ? wait : takeFrom(endOfFrame_);
    if (wait) {
        wait->canceled = true;
        resume(*wait);
    }
}

void Scheduler::resume(detail::Wait& wait) {
    // Has to come before the resume: the Wait lives in the coroutine's frame, which may be gone
    // once the coroutine has run on.
    wait.token.removeCallback(std::exchange(wait.cancelCallback, 0));
    wait.id = 0;
    try {
        wait.handle.resume();
    } catch (...) {
        log::currentException();
    }
}

void Scheduler::runContinuations() {
    Scope scope(*this);
    runNextFrameWaits();
    settleWorkers();
    runDelays();
    settleWorkers();
    runWaitUntils();
    settleWorkers();
    runPosted();
}

void Scheduler::runNextFrameWaits() {
    const auto frame = time_.frameCount;
    // takeReady() has finished with the list before the first resume, so a resumed coroutine can
    // queue a new wait without disturbing this loop.
    for (const auto& entry : takeReady(nextFrame_, [frame](const FrameWait& w) { return w.frame < frame; })) {
        resume(*entry.wait);
    }
}

void Scheduler::runDelays() {
    for (const auto& entry : takeReady(delays_, [this](const DelayWait& w) { return now(w.clock) >= w.due; })) {
        resume(*entry.wait);
    }
}

void Scheduler::runWaitUntils() {
    auto isTrue = [](const UntilWait& w) {
        try {
            return (*w.predicate)();
        } catch (...) {
            // A throwing predicate ends the wait with its exception.
            w.wait->error = std::current_exception();
            // Counting as ready moves the wait out of the list; Wait::finish() then rethrows the
            // stored error inside the waiting coroutine, and the other predicates are still
            // checked.
            return true;
        }
    };
    for (const auto& entry : takeReady(untils_, isTrue)) {
        resume(*entry.wait);
    }
}

void Scheduler::runPosted() {
    std::deque<Posted> jobs;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that jobs run unlocked: a job may call post(), which takes the same
        // mutex, and what it posts is left for the next pass.
        jobs.swap(posted_);
    }
    for (auto& job : jobs) {
        if (job.wait) {
            resume(*job.wait);
            continue;
        }
        try {
            job.job();
        } catch (...) {
            log::currentException();
        }
    }
}

void Scheduler::runEndOfFrame() {
    Scope scope(*this);
    // Unlike the next-frame pass, this one accepts the current frame: a wait stamped 10 is resumed
    // at the end of frame 10.
    const auto frame = time_.frameCount;
    // A wait queued during this pass belongs to the next frame's end.
    for (const auto& entry : takeReady(endOfFrame_, [frame](const FrameWait& w) { return w.frame <= frame; })) {
        resume(*entry.wait);
    }
}

void Scheduler::cancelEverything() {
    // Resumed coroutines unwind; any wait they start now is cancelled at once, so this ends.
    for (;;) {
        std::vector<detail::Wait*> waits;
        for (auto* list : {&nextFrame_, &endOfFrame_}) {
            for (const auto& e : *list) {
                waits.push_back(e.wait);
            }
            list->clear();
        }
        for (const auto& e : delays_) {
            waits.push_back(e.wait);
        }
        delays_.clear();
        for (const auto& e : untils_) {
            waits.push_back(e.wait);
        }
        untils_.clear();
        std::deque<Posted> posted;
        {
            std::lock_guard lock(mutex_);
            posted.swap(posted_);
        }
        for (const auto& p : posted) {
            // Plain jobs are dropped without being run; the waits are collected because their
            // coroutines still have to unwind.
            if (p.wait) {
                waits.push_back(p.wait);
            }
        }
        if (waits.empty()) {
            return;
        }
        for (auto* wait : waits) {
            wait->canceled = true;
            resume(*wait);
        }
    }
}

} // namespace engine
