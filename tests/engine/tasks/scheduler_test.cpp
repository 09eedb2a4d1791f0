/*
 * Tests the scheduler and its waits with clocks that move only when a test moves them. FrameDriver
 * makes its scheduler current, and each step advances the clocks, runs the continuations and then
 * the end-of-frame waits. The coroutines run at once up to their first wait, so calling a helper
 * has already queued that wait by the time it returns its Task. From there the tests count
 * resumes, compare orders, or cancel and throw to see how a wait ends.
 */
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/frame_driver.h"
#include "engine/tasks/task.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using testing::FrameDriver;

Task<void> countFrames(int& count, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        ++count;
    }
}

TEST(Scheduler, NextFrameResumesOncePerFrame) {
    FrameDriver frames;
    int count = 0;
    Task<void> task = countFrames(count, 3);
    // The frame count has not moved since the wait was queued, so the wait is not due yet.
    frames.scheduler.runContinuations(); // same frame: not yet
    EXPECT_EQ(count, 0);
    frames.step();
    EXPECT_EQ(count, 1) << "a wait queued while continuations run waits for the next frame";
    frames.steps(2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(task.isCompleted());
}

Task<void> delayThenMark(double seconds, TimeKind clock, bool& done) {
    co_await delay(seconds, clock);
    done = true;
}

struct DelayCase {
    const char* name;
    TimeKind clock;
    float timeScale;
    // Moves the frame count and the realtime clock alone, which separates Realtime from Unscaled;
    // a normal step advances both by the same amount.
    bool advanceOnlyRealTime;
    bool expectDone;
    friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayClocks : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayClocks, CountOnTheirOwnClock) {
    const auto& c = GetParam();
    FrameDriver frames;
    frames.time.timeScale = c.timeScale;
    bool done = false;
    Task<void> task = delayThenMark(1.0, c.clock, done);
    // 70 steps of 1/60 s come to about 1.17 s, past the 1 s delay with room for rounding.
    for (int i = 0; i < 70; ++i) {
        if (c.advanceOnlyRealTime) {
            // The frame still has to advance, or a wait could be held back for being in the same
            // frame and not for its clock.
            ++frames.time.frameCount;
            frames.time.realtimeSinceStartup += 1.0 / 60.0;
            frames.scheduler.runContinuations();
        } else {
            frames.step();
        }
    }
    EXPECT_EQ(done, c.expectDone);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, DelayClocks,
    ::testing::Values(DelayCase{"ScaledRunning", TimeKind::Scaled, 1.0f, false, true},
                      DelayCase{"ScaledStopped", TimeKind::Scaled, 0.0f, false, false},
                      DelayCase{"UnscaledStopped", TimeKind::Unscaled, 0.0f, false, true},
                      DelayCase{"RealtimeStopped", TimeKind::Realtime, 0.0f, false, true},
                      DelayCase{"UnscaledOnlyRealTimeMoves", TimeKind::Unscaled, 1.0f, true, false},
                      DelayCase{"RealtimeOnlyRealTimeMoves", TimeKind::Realtime, 1.0f, true, true}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST(Scheduler, DelayEndsInTheFirstFrameItsTimeHasPassed) {
    FrameDriver frames;
    bool done = false;
    Task<void> task = delayThenMark(0.5, TimeKind::Scaled, done);
    // Four steps reach 0.4 s, short of 0.5; the next one of 0.15 passes it at 0.55.
    frames.steps(4, 0.1);
    EXPECT_FALSE(done);
    frames.step(0.15);
    EXPECT_TRUE(done);
}

TEST(Scheduler, NegativeOrNanDelayEndsInTheNextCheck) {
    FrameDriver frames;
    bool negative = false;
    bool nan = false;
    Task<void> a = delayThenMark(-1.0, TimeKind::Scaled, negative);
    // Every ordered comparison with NaN is false, so a plain test for "now has reached the end"
    // would keep this wait for ever.
    Task<void> b = delayThenMark(std::nan(""), TimeKind::Unscaled, nan);
    frames.step();
    EXPECT_TRUE(negative);
    EXPECT_TRUE(nan);
}

TEST(Scheduler, ScaledDelayStandsStillWhileTimeScaleIsZero) {
    FrameDriver frames;
    bool done = false;
    Task<void> task = delayThenMark(0.5, TimeKind::Scaled, done);
    // 0.4 s pass here and none in the next 100 frames. Four more steps reach 0.48 s and the last
    // two 0.52 s, so the delay keeps the time it had already counted.
    frames.steps(20, 0.02);
    frames.time.timeScale = 0.0f;
    frames.steps(100, 0.02);
    EXPECT_FALSE(done);
    frames.time.timeScale = 1.0f;
    frames.steps(4, 0.02);
    EXPECT_FALSE(done);
    frames.steps(2, 0.02);
    EXPECT_TRUE(done);
}

Task<void> waitForFlag(const bool& flag, bool& done) {
    // Holds a reference, so each check sees the flag's present value; the flag must outlive the
    // wait.
    auto isSet = [&flag] { return flag; };
    co_await waitUntil(isSet);
    done = true;
}

TEST(Scheduler, WaitUntilChecksOncePerFrame) {
    FrameDriver frames;
    int checks = 0;
    bool flag = false;
    bool done = false;
    // Captures by reference, so copies made on the way into the wait still count in the same
    // variable.
    auto counted = [&] {
        ++checks;
        return flag;
    };
    bool counterDone = false;
    // The predicate is a parameter and not a capture because this lambda is a temporary. It is
    // gone after this statement, while parameters live on in the coroutine frame.
    Task<void> counter = [](std::function<bool()> predicate, bool& finished) -> Task<void> {
        co_await waitUntil(std::move(predicate));
        finished = true;
    }(counted, counterDone);
    Task<void> task = waitForFlag(flag, done);
    EXPECT_EQ(checks, 1) << "checked once when awaited";
    frames.steps(3);
    EXPECT_EQ(checks, 4);
    flag = true;
    EXPECT_FALSE(done);
    frames.step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(counterDone);
    // One check when awaited, three in the frames with the flag down and one in the frame that
    // finds it set.
    EXPECT_EQ(checks, 5);
    frames.step();
    EXPECT_EQ(checks, 5) << "not checked after it held";

    bool already = false;
    Task<void> immediate = waitForFlag(flag, already);
    EXPECT_TRUE(already) << "a true predicate does not suspend";
}

// The name is taken by value because the callers pass temporaries and it is read after the wait;
// order and flag belong to the test and outlive the task.
Task<void> record(std::vector<std::string>& order, std::string name, int kind, const bool& flag) {
    switch (kind) {
    case 0:
        co_await nextFrame();
        break;
    case 1:
        // Even a delay of zero suspends. Otherwise this entry would be recorded during the call,
        // ahead of the others.
        co_await delay(0.0);
        break;
    case 2: {
        auto isSet = [&flag] { return flag; };
        co_await waitUntil(isSet);
        break;
    }
    default:
        co_await endOfFrame();
        break;
    }
    order.push_back(name);
}

TEST(Scheduler, ResumesInAFixedOrder) {
    FrameDriver frames;
    std::vector<std::string> order;
    bool flag = false;
    // The waits are queued in the reverse of the expected order, so the result can only come from
    // the kind of wait and not from the order of arrival.
    Task<void> end = record(order, "end of frame", 3, flag);
    Task<void> until = record(order, "wait-until", 2, flag);
    Task<void> delayed = record(order, "delay", 1, flag);
    Task<void> next = record(order, "next frame", 0, flag);
    auto job = [&order] { order.push_back("posted"); };
    frames.scheduler.post(job);
    // Set after the wait began; a flag already up would let the wait-until finish without
    // suspending and come first.
    flag = true;
    frames.step();
    EXPECT_EQ(order, (std::vector<std::string>{"next frame", "delay", "wait-until", "posted", "end of frame"}));
}

Task<void> endOfFrameTwice(std::vector<std::string>& order) {
    co_await endOfFrame();
    order.push_back("first");
    co_await endOfFrame();
    order.push_back("second");
}

TEST(Scheduler, EndOfFrameQueuedAtTheEndWaitsForTheNextFrame) {
    FrameDriver frames;
    std::vector<std::string> order;
    Task<void> task = endOfFrameTwice(order);
    frames.scheduler.runContinuations();
    EXPECT_TRUE(order.empty());
    // The second wait is queued while this pass runs. Taking it in the same pass would give both
    // entries here.
    frames.scheduler.runEndOfFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    frames.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

Task<void> delayWithToken(double seconds, CancellationToken token, int& reached) {
    co_await delay(seconds, token);
    ++reached;
}

// Owns the inner task in its frame and turns the way it ended into text, so a cancellation can be
// read as a plain result.
Task<std::string> observeCancellation(Task<void> inner) {
    try {
        co_await inner;
    } catch (const OperationCanceled&) {
        co_return "canceled";
    }
    co_return "finished";
}

TEST(Scheduler, CancellingMidDelayEndsTheTaskWithOperationCanceled) {
    FrameDriver frames;
    CancellationSource source;
    int reached = 0;
    Task<std::string> outcome = observeCancellation(delayWithToken(5.0, source.token(), reached));
    // 30 frames are 0.5 s of the 5 s, so the delay is still pending when it is cancelled.
    frames.steps(30);
    source.cancel();
    ASSERT_TRUE(outcome.isCompleted()) << "cancelled on the main thread: the wait ends inside cancel()";
    EXPECT_EQ(outcome.get(), "canceled");
    EXPECT_EQ(reached, 0);
    // The cancelled delay must leave the queue too, not just resume its coroutine.
    EXPECT_EQ(frames.scheduler.pendingCount(), 0u);

    Task<void> late = delayWithToken(1.0, source.token(), reached);
    EXPECT_TRUE(late.isCompleted()) << "an already cancelled token does not suspend";
    // The call itself did not throw: the exception is stored in the task and comes out of get().
    EXPECT_THROW(late.get(), OperationCanceled);
}

Task<void> waitEachKind(CancellationToken token, int& reached) {
    // Can never hold, so a count for this wait is proof of cancellation.
    auto never = [] { return false; };
    try {
        co_await nextFrame(token);
    } catch (const OperationCanceled&) {
        ++reached;
    }
    try {
        co_await waitUntil(never, token);
    } catch (const OperationCanceled&) {
        ++reached;
    }
    try {
        co_await endOfFrame(token);
    } catch (const OperationCanceled&) {
        ++reached;
    }
}

TEST(Scheduler, EveryKindOfWaitHonoursItsToken) {
    FrameDriver frames;
    CancellationSource source;
    source.cancel();
    int reached = 0;
    Task<void> task = waitEachKind(source.token(), reached);
    EXPECT_EQ(reached, 3);

    CancellationSource later;
    reached = 0;
    Task<void> second = waitEachKind(later.token(), reached);
    // The task is suspended in nextFrame here. The cancel resumes it, and the two waits after it
    // find the token already cancelled, so all three are counted without a step.
    later.cancel();
    EXPECT_EQ(reached, 3);
    EXPECT_TRUE(second.isCompleted());
    EXPECT_EQ(frames.scheduler.pendingCount(), 0u);
}

TEST(Scheduler, TokenCancelledOnAnotherThreadEndsItsWaitInTheNextFrame) {
    FrameDriver frames;
    CancellationSource source;
    int reached = 0;
    Task<std::string> outcome = observeCancellation(delayWithToken(5.0, source.token(), reached));
    std::thread canceller([&source] { source.cancel(); });
    // Joined first, so the check below runs after the cancel is complete and does not race with
    // it.
    canceller.join();
    EXPECT_FALSE(outcome.isCompleted()) << "never resumed on the cancelling thread";
    frames.step();
    ASSERT_TRUE(outcome.isCompleted());
    EXPECT_EQ(outcome.get(), "canceled");
}

TEST(Scheduler, PredicateCancellingAnotherWaitIsSafe) {
    FrameDriver frames;
    CancellationSource source;
    int reached = 0;
    bool cancelNow = false;
    // Cancels from inside a check, so entries leave the scheduler's waits while it is going
    // through them.
    auto cancels = [&] {
        if (cancelNow) {
            source.cancel();
        }
        return cancelNow;
    };
    auto never = [] { return false; };
    auto waitOn = [](std::function<bool()> predicate, CancellationToken token, int& count) -> Task<void> {
        try {
            co_await waitUntil(std::move(predicate), token);
        } catch (const OperationCanceled&) {
        }
        // Counts a met predicate and a cancellation alike, so each of the three waits adds exactly
        // one if it ends once.
        ++count;
    };
    // One cancelled wait is queued before the trigger and one after it, to cover removal on both
    // sides of the entry being checked. The trigger has an empty token and ends because its
    // predicate returns true.
    Task<void> before = waitOn(never, source.token(), reached);
    Task<void> trigger = waitOn(cancels, {}, reached);
    Task<void> after = waitOn(never, source.token(), reached);
    frames.step();
    cancelNow = true;
    frames.step();
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(frames.scheduler.pendingCount(), 0u);
}

TEST(Scheduler, ThrowingJobIsLoggedAndTheFrameGoesOn) {
    FrameDriver frames;
    LogCapture logs;
    std::vector<int> ran;
    auto throwing = [] { throw std::runtime_error("job failed"); };
    auto second = [&ran] { ran.push_back(2); };
    // Posted ahead of the second job, so the exception has to be contained for the second to run.
    frames.scheduler.post(throwing);
    frames.scheduler.post(second);
    frames.step();
    EXPECT_TRUE(logs.contains(LogLevel::Exception, "job failed"));
    EXPECT_EQ(ran, (std::vector<int>{2}));
}

TEST(Scheduler, ThrowingPredicateEndsItsWaitWithTheException) {
    FrameDriver frames;
    int calls = 0;
    auto predicate = [&calls]() -> bool {
        // The first call happens when the wait is awaited and returns false; the second comes from
        // the scheduler's check in step(), so the exception has to travel from there into the
        // task.
        if (++calls > 1) {
            throw std::runtime_error("predicate failed");
        }
        return false;
    };
    auto run = [](std::function<bool()> p) -> Task<void> { co_await waitUntil(std::move(p)); };
    Task<void> task = run(predicate);
    frames.step();
    ASSERT_TRUE(task.isCompleted());
    EXPECT_THROW(task.get(), std::runtime_error);
}

TEST(Scheduler, WaitsNeedACurrentScheduler) {
    EXPECT_EQ(Scheduler::current(), nullptr);
    // Throws from the call itself, before anything is awaited. No FrameDriver is used in this
    // test, as its scope would make a scheduler current.
    EXPECT_THROW((void)nextFrame(), std::logic_error);
    Time time;
    Scheduler scheduler(time);
    {
        Scheduler::Scope scope(scheduler);
        EXPECT_EQ(Scheduler::current(), &scheduler);
    }
    EXPECT_EQ(Scheduler::current(), nullptr);
}

} // namespace
} // namespace engine
