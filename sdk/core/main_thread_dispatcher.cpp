#include "sdk/core/main_thread_dispatcher.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"

#include <fmt/format.h>
#include <memory>

namespace sdk {
namespace {

MainThreadDispatcher* g_live = nullptr;
std::unique_ptr<MainThreadDispatcher> g_autoCreated;

// The innermost exception's text: the root cause is what a reader of the log needs.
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

MainThreadDispatcher::MainThreadDispatcher() {
    if (g_live == nullptr) {
        g_live = this;
        registered_ = true;
    }
}

MainThreadDispatcher::~MainThreadDispatcher() {
    drain();
    if (registered_) {
        g_live = nullptr;
    }
}

MainThreadDispatcher* MainThreadDispatcher::current() {
    return g_live;
}

MainThreadDispatcher* MainThreadDispatcher::wkr() {
    if (g_live != nullptr) {
        return g_live;
    }
    engine::log::warning(std::string(CONSTANT::Prefix) + "==> MainThreadDispatcher doesnt exist, creating it <==");
    g_autoCreated = std::make_unique<MainThreadDispatcher>();
    return g_autoCreated.get();
}

void MainThreadDispatcher::destroyAutoCreated() {
    g_autoCreated.reset();
}

void MainThreadDispatcher::AddJob(std::initializer_list<Job> jobs) {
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
    job = std::move(jobs_.front());
    jobs_.pop_front();
    return true;
}

void MainThreadDispatcher::runJob(const Job& job) {
    if (!job) {
        return;
    }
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

void MainThreadDispatcher::runEndOfFrame(float timeScale) {
    if (timeScale == 0.0f) {
        runFrameStep();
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
