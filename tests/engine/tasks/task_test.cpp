/*
 * Checks what a Task does with its coroutine: it starts at once, keeps the result or exception for
 * get() or an awaiter, and logs a failure that was forgotten. Small coroutines that wait a set
 * number of frames are chained or dropped, and FrameDriver steps move them on. Dropping a Task
 * leaves its coroutine running, so the last test ends the scheduler to see the frame released.
 */
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/frame_driver.h"
#include "engine/tasks/task.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FrameDriver;

Task<int> immediate(std::vector<std::string>& trace) {
    trace.push_back("body");
    co_return 7;
}

Task<void> untilNextFrame(std::vector<std::string>& trace) {
    trace.push_back("before");
    co_await nextFrame();
    trace.push_back("after");
}

TEST(Task, RunsEagerlyUpToItsFirstRealWait) {
    FrameDriver frames;
    std::vector<std::string> trace;

    Task<int> done = immediate(trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"body"}));
    ASSERT_TRUE(done.isCompleted());
    EXPECT_EQ(done.get(), 7);

    trace.clear();
    Task<void> waiting = untilNextFrame(trace);
    // Lands between the two halves of the coroutine, which shows that control came back at the
    // first wait.
    trace.push_back("returned");
    EXPECT_FALSE(waiting.isCompleted());
    frames.step();
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "returned", "after"}));
    EXPECT_TRUE(waiting.isCompleted());
}

Task<int> failAfterAFrame(std::string message) {
    co_await nextFrame();
    throw std::runtime_error(message);
}

Task<int> addOneTo(Task<int> inner) {
    // Moving hands the inner task to the await; its exception, if any, would pass through here
    // into this task.
    co_return co_await std::move(inner) + 1;
}

Task<std::string> catchFrom(Task<int> inner) {
    try {
        co_await inner;
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

Task<int> valueAfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
    }
    co_return value;
}

TEST(Task, AwaiterGetsTheResultOrTheException) {
    FrameDriver frames;
    LogCapture logs;
    Task<int> sum = addOneTo(valueAfterFrames(2, 41));
    Task<std::string> caught = catchFrom(failAfterAFrame("boom"));
    // The sum needs both frames, and its awaiter finishes in the same step as the inner task, so
    // no third step is needed: 41 + 1 = 42.
    frames.steps(2);
    ASSERT_TRUE(sum.isCompleted());
    EXPECT_EQ(sum.get(), 42);
    ASSERT_TRUE(caught.isCompleted());
    EXPECT_EQ(caught.get(), "caught boom");
    EXPECT_EQ(logs.count(LogLevel::Exception), 0u) << "an observed exception is not logged";
}

TEST(Task, GetRethrowsTheStoredException) {
    FrameDriver frames;
    Task<int> failing = failAfterAFrame("bad");
    // Asking too early is a logic_error and the coroutine's own failure a runtime_error. Neither
    // type derives from the other, so the two checks cannot be mixed up.
    EXPECT_THROW(failing.get(), std::logic_error) << "not completed yet";
    frames.step();
    EXPECT_THROW(failing.get(), std::runtime_error);
}

Task<void> throwAfterFrames(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
    }
    throw std::runtime_error(message);
}

Task<void> cancelledInADelay(CancellationToken token) {
    co_await delay(10.0, token);
}

TEST(Task, ForgottenTaskExceptionsAreLoggedExceptCancellation) {
    FrameDriver frames;
    LogCapture logs;
    // With 0 frames the task has already failed when it is forgotten, so forget() has to report
    // the stored exception. The next one fails a frame later and is logged then.
    throwAfterFrames(0, "sync failure").forget();
    fireAndForget(throwAfterFrames(1, "later failure"));
    CancellationSource source;
    cancelledInADelay(source.token()).forget();
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "sync failure"));
    EXPECT_FALSE(logs.contains("later failure"));

    source.cancel();
    frames.step();
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "later failure"));
    EXPECT_EQ(logs.count(LogLevel::Exception), 2u) << "a cancellation is a normal end";
    EXPECT_EQ(frames.scheduler.pendingCount(), 0u);
}

// Sets a bool outside the coroutine when the frame is destroyed, so that bool must outlive the
// frame.
struct Flag {
    bool& set;
    ~Flag() { set = true; }
};

Task<void> holdFlagThroughADelay(bool& released, bool& resumed) {
    Flag flag{released};
    co_await delay(100.0);
    resumed = true;
}

TEST(Task, DroppedTaskRunsOnAndSchedulerShutdownEndsPendingWaits) {
    // Declared outside the block because the coroutine writes to released while the scheduler is
    // being destroyed.
    bool released = false;
    bool resumed = false;
    {
        FrameDriver frames;
        LogCapture logs;
        { auto dropped = holdFlagThroughADelay(released, resumed); }
        frames.steps(3);
        EXPECT_FALSE(released) << "dropping the Task does not stop the coroutine";
        EXPECT_EQ(frames.scheduler.pendingCount(), 1u);
    }
    EXPECT_TRUE(released) << "the coroutine unwound when the scheduler went";
    // Code after the delay did not run: the frame was released without the wait counting as
    // finished.
    EXPECT_FALSE(resumed);
}

} // namespace
} // namespace engine
