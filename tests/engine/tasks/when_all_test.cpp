/*
 * Checks that whenAll joins tasks of mixed types, or a vector of one type, into a single task that
 * ends when the slowest of them has ended. Small coroutines finish or fail after a chosen number
 * of frames, and FrameDriver steps those frames by hand, so each test can look just before and
 * just after the joint end. Results come back in input order, whatever the order of finishing.
 */
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/frame_driver.h"
#include "engine/tasks/when_all.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using testing::FrameDriver;

template <typename T>
Task<T> afterFrames(int frames, T value) {
    // With frames at 0 the loop never suspends, and the task is already complete when the call
    // returns.
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
    }
    co_return value;
}

Task<void> markAfterFrames(int frames, bool& done) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
    }
    done = true;
}

// The message is taken by value so that it lives in the coroutine's frame across the waits; a
// reference to the caller's temporary would dangle after the first suspension.
Task<int> failAfterFrames(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
    }
    throw std::runtime_error(message);
}

TEST(WhenAll, GathersResultsOfDifferentTypesInArgumentOrder) {
    FrameDriver frames;
    bool marked = false;
    auto all = whenAll(afterFrames(3, 1), afterFrames(1, std::string("two")), markAfterFrames(2, marked));
    frames.steps(2);
    EXPECT_FALSE(all.isCompleted());
    frames.step();
    ASSERT_TRUE(all.isCompleted());
    // The void task still takes a place in the tuple, so three names are needed to unpack it.
    auto [number, text, nothing] = all.get();
    EXPECT_EQ(number, 1);
    EXPECT_EQ(text, "two");
    EXPECT_TRUE(marked);
    (void)nothing;
}

TEST(WhenAll, VectorOfTasksKeepsInputOrder) {
    FrameDriver frames;
    std::vector<Task<int>> tasks;
    // The tasks end in the order 20, 30, 10 (after 0, 1 and 2 frames), so collecting by time of
    // finishing would give a different vector.
    tasks.push_back(afterFrames(2, 10));
    tasks.push_back(afterFrames(0, 20));
    tasks.push_back(afterFrames(1, 30));
    auto all = whenAll(std::move(tasks));
    frames.steps(2);
    ASSERT_TRUE(all.isCompleted());
    EXPECT_EQ(all.get(), (std::vector<int>{10, 20, 30}));

    bool a = false;
    bool b = false;
    std::vector<Task<void>> voids;
    voids.push_back(markAfterFrames(1, a));
    voids.push_back(markAfterFrames(2, b));
    Task<void> both = whenAll(std::move(voids));
    frames.step();
    EXPECT_FALSE(both.isCompleted());
    frames.step();
    EXPECT_TRUE(both.isCompleted());
    EXPECT_TRUE(a && b);
}

TEST(WhenAll, OneFailingTaskFailsTheWholeOnlyAfterTheOthersEnd) {
    FrameDriver frames;
    LogCapture logs;
    bool slowDone = false;
    auto all = whenAll(failAfterFrames(1, "first failure"), markAfterFrames(3, slowDone),
                       failAfterFrames(2, "second failure"));
    // Both failures have happened after two frames, yet the third frame of the slow task is still
    // awaited.
    frames.steps(2);
    EXPECT_FALSE(all.isCompleted()) << "still waiting for the slow task";
    frames.step();
    ASSERT_TRUE(all.isCompleted());
    EXPECT_TRUE(slowDone);
    try {
        all.get();
        FAIL() << "expected the failure";
    } catch (const std::runtime_error& e) {
        // This failure is first both in time and in argument order, so the test does not tell
        // which of the two decides.
        EXPECT_STREQ(e.what(), "first failure");
    }
    EXPECT_EQ(logs.count(LogLevel::Exception), 0u) << "the failures were observed by whenAll";
}

// Takes the joint task by value, which keeps it alive in this coroutine's frame while it is being
// awaited.
Task<std::string> catchWhenAll(Task<std::tuple<int, int>> all) {
    try {
        co_await all;
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no failure";
}

TEST(WhenAll, AwaiterReceivesTheFailure) {
    FrameDriver frames;
    // The second task has failed before whenAll even receives it; the catch still has to wait one
    // frame for the first task.
    auto caught = catchWhenAll(whenAll(afterFrames(1, 5), failAfterFrames(0, "at once")));
    EXPECT_FALSE(caught.isCompleted());
    frames.step();
    ASSERT_TRUE(caught.isCompleted());
    EXPECT_EQ(caught.get(), "at once");
}

} // namespace
} // namespace engine
