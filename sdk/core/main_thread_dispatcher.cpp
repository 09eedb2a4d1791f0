/*
 * Queues jobs from any thread under a mutex and runs them on the main thread, one per frame step.
 * One registered dispatcher is published through an atomic pointer: awake() claims it, wkr()
 * creates an object when it is empty, and destruction clears it. Jobs still queued at destruction
 * are run, not dropped.
 */
#include "sdk/core/main_thread_dispatcher.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"

#include <atomic>
#include <fmt/format.h>

namespace sdk {
namespace {

// Read from any thread by wkr(); written on the main thread when a dispatcher registers or goes.
std::atomic<MainThreadDispatcher*> g_live{nullptr};

// Follows nested exceptions down to the root cause: an outer "load failed" wrapping "disk full"
// gives "disk full". An exception with nothing nested gives its own text.
std::string innermostMessage(const std::exception& e) {
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return innermostMessage(inner);
    } catch (...) {
        return "unknown exception";
    }
    return e.what();
}

} // namespace

MainThreadDispatcher::~MainThreadDispatcher() {
    unregister();
}

void MainThreadDispatcher::unregister() {
    // A local copy is needed because a failed exchange overwrites it. The pointer is cleared only
    // if it names this object, so a duplicate going away leaves the registered one in place.
    MainThreadDispatcher* self = this;
    g_live.compare_exchange_strong(self, nullptr);
}

MainThreadDispatcher* MainThreadDispatcher::current() {
    return g_live.load();
}

MainThreadDispatcher* MainThreadDispatcher::wkr() {
    if (MainThreadDispatcher* live = g_live.load()) {
        return live;
    }
    engine::log::warning(std::string(CONSTANT::Prefix) + "==> MainThreadDispatcher doesnt exist, creating it <==");
    engine::GameObject& object = KitEnvironment::host().createObject(std::string(kObjectName));
    // Its creation step registers it and keeps the object across scene loads.
    object.addComponent<MainThreadDispatcher>();
    return g_live.load();
}

void MainThreadDispatcher::awake() {
    MainThreadDispatcher* expected = nullptr;
    // The exchange succeeds only while no dispatcher is registered; a later one destroys itself
    // and never adds the end-of-frame hook.
    const bool registered = g_live.compare_exchange_strong(expected, this);
    engine().scenes().dontDestroyOnLoad(gameObject());
    if (!registered) {
        engine().destroy(*this);
        return;
    }
    // The end-of-frame routine: one more step while time stands still.
    loopUnScale_ = engine().addPhaseHook(engine::FramePhase::EndOfFrame, [this] {
        // With update() also running its step, a paused game can work off two jobs per frame
        // instead of one.
        if (engine().timeScale() == 0.0f) {
            runFrameStep();
        }
    });
}

void MainThreadDispatcher::onDestroy() {
    // The hook captures this, so it is disconnected first. Draining comes before unregistering so
    // that a job calling wkr() still finds this dispatcher instead of creating another.
    loopUnScale_.disconnect();
    drain();
    unregister();
}

void MainThreadDispatcher::AddJob(std::initializer_list<Job> jobs) {
    // One lock over the whole batch keeps other threads' jobs from landing between these.
    std::lock_guard lock(mutex_);
    for (const auto& job : jobs) {
        jobs_.push_back(job);
    }
}

bool MainThreadDispatcher::takeJob(Job& job) {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) {
        return false;
    }
    // The job is moved out under the lock but runs after its release, so it can call AddJob()
    // without deadlocking on the non-recursive mutex.
    job = std::move(jobs_.front());
    jobs_.pop_front();
    return true;
}

void MainThreadDispatcher::runJob(const Job& job) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!job) {
        return;
    }
    // Exceptions end here, so a failing job neither reaches the engine's frame loop nor stops a
    // drain.
    try {
        job();
    } catch (const std::exception& e) {
        engine::log::error(std::string(CONSTANT::Prefix) + fmt::format("==>: {0}<==", innermostMessage(e)));
    } catch (...) {
        engine::log::error(std::string(CONSTANT::Prefix) + "==>: unknown exception<==");
    }
}

void MainThreadDispatcher::runFrameStep() {
    Job job;
    if (takeJob(job)) {
        runJob(job);
    }
}

std::size_t MainThreadDispatcher::pendingJobs() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void MainThreadDispatcher::drain() {
    // Jobs appended while draining run too.
    Job job;
    while (takeJob(job)) {
        runJob(job);
    }
}

} // namespace sdk
