/*
 * Checks coroutines that leave the main thread for a pool thread and come back through the main
 * thread's scheduler. A task starts running inside the call that creates it, the worker posts the
 * way back, and the test then resumes the coroutine by hand with runContinuations. Since the post
 * comes at an unpredictable moment, waitForPostedResume stands between the two.
 */
#include "engine/log/log.h"
#include "engine/tasks/frame_driver.h"
#include "engine/tasks/task.h"
#include "engine/tasks/threading.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

using testing::FrameDriver;

struct Hop {
    std::thread::id before;
    std::thread::id worker;
    std::thread::id after;
    bool workerHadNoMainScheduler = false;
};

// The Hop is held by reference and written from both threads without a lock, so it must outlive
// the coroutine, and the test reads it only after runContinuations has brought the coroutine back.
Task<int> hopToWorkerAndBack(Hop& hop) {
    hop.before = std::this_thread::get_id();
    co_await switchToThreadPool();
    hop.worker = std::this_thread::get_id();
    hop.workerHadNoMainScheduler = Scheduler::current() == nullptr;
    int sum = 0;
    for (int i = 1; i <= 100; ++i) {
        sum += i;
    }
    co_await switchToMainThread();
    hop.after = std::this_thread::get_id();
    co_return sum;
}

// Waits (briefly, on the wall clock) until the worker has posted its way back.
void waitForPostedResume(Scheduler& scheduler) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls only: the posted continuation stays queued for the caller to run. When the deadline
    // passes it returns without failing, so the caller has to check the outcome itself.
    while (scheduler.pendingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(Threading, HopsToAWorkerAndBackIntoRunContinuations) {
    FrameDriver frames;
    Hop hop;
    Task<int> task = hopToWorkerAndBack(hop);
    waitForPostedResume(frames.scheduler);
    ASSERT_EQ(frames.scheduler.pendingCount(), 1u);
    EXPECT_FALSE(task.isCompleted()) << "the way back waits for the main loop";

    frames.scheduler.runContinuations();
    ASSERT_TRUE(task.isCompleted());
    // 1 + 2 + ... + 100 = 100 * 101 / 2 = 5050, carried from the worker through the task's result.
    EXPECT_EQ(task.get(), 5050);
    EXPECT_EQ(hop.before, std::this_thread::get_id());
    EXPECT_NE(hop.worker, std::this_thread::get_id());
    EXPECT_TRUE(hop.workerHadNoMainScheduler);
    EXPECT_EQ(hop.after, std::this_thread::get_id());
}

Task<void> failOnWorker() {
    co_await switchToThreadPool();
    co_await switchToMainThread();
    throw std::runtime_error("failed after the hop");
}

TEST(Threading, SwitchToMainThreadOnTheMainThreadGoesOnAtOnce) {
    FrameDriver frames;
    bool reached = false;
    auto run = [](bool& flag) -> Task<void> {
        co_await switchToMainThread();
        flag = true;
    };
    Task<void> task = run(reached);
    // Nothing has run the scheduler's queue up to here, so the flag can be set only if the await
    // went straight on.
    EXPECT_TRUE(reached);
}

TEST(Threading, ForgottenTaskFailingAfterAHopIsLogged) {
    FrameDriver frames;
    LogCapture logs;
    failOnWorker().forget();
    waitForPostedResume(frames.scheduler);
    frames.scheduler.runContinuations();
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "failed after the hop"));
}

Task<void> hopAndStay(bool& finished) {
    co_await switchToThreadPool();
    co_await switchToMainThread();
    finished = true;
}

TEST(Threading, SchedulerShutdownCancelsAHopBackNotYetRun) {
    // The flag and the log capture live outside the inner block because the scheduler ends at its
    // closing brace with the resume still queued, and both are read after that.
    bool finished = false;
    LogCapture logs;
    {
        FrameDriver frames;
        hopAndStay(finished).forget();
        waitForPostedResume(frames.scheduler);
    }
    EXPECT_FALSE(finished);
    EXPECT_EQ(logs.count(LogLevel::Exception), 0u);
}

} // namespace
} // namespace engine
