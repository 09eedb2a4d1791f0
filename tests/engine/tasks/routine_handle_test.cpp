/*
 * Starts routines on a component, or on the scheduler itself, and checks what ends them: their
 * handle, their component, a parent token or their own completion. The fixture's start() passes a
 * Counter into countFrames, which adds one for each frame it resumes in and sets unwound when its
 * frame goes. The later tests leave the fixture and check CancellationSource links on their own,
 * first without a scheduler and then with a hand-driven one.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tasks/timed_call.h"
#include "frame_driver.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace engine {
namespace {

class Fuse : public Component {};

// Counts the frames a routine resumed in and whether it got past its stop.
struct Counter {
    int resumes = 0;
    bool unwound = false;
};

struct UnwindMark {
    Counter& counter;
    ~UnwindMark() { counter.unwound = true; }
};

Task<void> countFrames(Counter& counter, CancellationToken token) {
    const UnwindMark mark{counter};
    // Endless on purpose: the routine ends through cancellation or the loss of its frame, so
    // unwound cannot be set by a normal finish.
    for (;;) {
        co_await nextFrame(token);
        ++counter.resumes;
    }
}

class Routines : public ::testing::Test {
protected:
    // The members are built before this body runs, so this first frame already includes the bomb
    // and its fuse.
    Routines() { engine.step(); }

    RoutineHandle start(Counter& counter) {
        // This lambda is no coroutine; it only calls countFrames, whose frame keeps the token and
        // the reference to the counter. Nothing reads the lambda after start() returns.
        auto routine = [&counter](CancellationToken token) { return countFrames(counter, std::move(token)); };
        return startRoutine(fuse, routine);
    }

    // Before the engine: routines still running unwind when it goes, and mark their counters then.
    Counter first, second, third;
    // The bomb is created from the engine and the fuse from the bomb, so these three must stay in
    // this order.
    Engine engine;
    GameObject& bomb = engine.createObject("bomb");
    Fuse& fuse = bomb.addComponent<Fuse>();
};

TEST_F(Routines, AStoppedRoutineEndsAtOnceAndNeverResumesWhileItsSiblingRunsOn) {
    RoutineHandle a = start(first);
    RoutineHandle b = start(second);
    engine.runFrames(3);
    ASSERT_TRUE(a.isRunning());
    ASSERT_EQ(first.resumes, 3);

    a.stop();
    EXPECT_TRUE(first.unwound) << "the routine unwinds inside stop()";
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(a);
    engine.runFrames(5);
    EXPECT_EQ(first.resumes, 3);
    // Three frames before the stop and five after it make 8 for the sibling, while the stopped
    // routine stays at 3.
    EXPECT_EQ(second.resumes, 8);
    EXPECT_TRUE(b.isRunning());

    a.stop(); // a second stop, and a stop on an empty handle, are harmless
    RoutineHandle{}.stop();
    EXPECT_FALSE(RoutineHandle{}.isRunning());
}

TEST_F(Routines, ARoutineThatEndsByItselfReportsItAndDisablingStillStopsTheRest) {
    // Without captures the coroutine needs nothing from the lambda object after the call.
    auto once = [](CancellationToken token) -> Task<void> { co_await nextFrame(token); };
    RoutineHandle shortOne = startRoutine(fuse, once);
    Counter& counter = first;
    RoutineHandle longOne = start(counter);
    EXPECT_TRUE(shortOne.isRunning());
    engine.step();
    EXPECT_FALSE(shortOne.isRunning());

    fuse.setEnabled(false);
    EXPECT_TRUE(counter.unwound);
    EXPECT_FALSE(longOne.isRunning());
    // Disabling cancelled the token the earlier routine held. If that token were handed out again,
    // the restarted routine would end at its first wait and count 0 instead of 2.
    fuse.setEnabled(true);
    Counter& again = second;
    RoutineHandle restarted = start(again);
    engine.runFrames(2);
    EXPECT_EQ(again.resumes, 2) << "a routine started after re-enabling gets a live token";
}

TEST_F(Routines, StopRoutinesEndsThemAllAndLaterOnesRun) {
    RoutineHandle a = start(first);
    RoutineHandle b = start(second);
    // Called before any frame has run, so the first two counters stay at 0; the third then counts
    // both frames, which shows that the stop does not reach routines started later.
    fuse.stopRoutines();
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    RoutineHandle c = start(third);
    engine.runFrames(2);
    EXPECT_EQ(third.resumes, 2);
    EXPECT_EQ(first.resumes + second.resumes, 0);
}

TEST_F(Routines, AParentTokenAndAServiceRoutineStopTheirRoutines) {
    CancellationSource behaviour;
    Counter& owned = first;
    auto routine = [&owned](CancellationToken token) { return countFrames(owned, std::move(token)); };
    // This routine has two ways to be stopped: its component and the behaviour's token. The test
    // uses the token while the fuse is still enabled.
    RoutineHandle handle = startRoutine(fuse, routine, behaviour.token());
    Counter& service = second;
    auto serviceRoutine = [&service](CancellationToken token) { return countFrames(service, std::move(token)); };
    RoutineHandle serviceHandle = startRoutine(engine.scheduler(), serviceRoutine);
    engine.step();
    behaviour.cancel();
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(serviceHandle.isRunning());
    fuse.setEnabled(false);
    EXPECT_TRUE(serviceHandle.isRunning()) << "a service routine belongs to no component";
    serviceHandle.stop();
    EXPECT_FALSE(serviceHandle.isRunning());
    // Both routines saw the single step before the cancel, hence 1 each.
    EXPECT_EQ(owned.resumes, 1);
    EXPECT_EQ(service.resumes, 1);
}

TEST_F(Routines, AnInactiveComponentStartsNothing) {
    bomb.setActive(false);
    LogCapture logs;
    RoutineHandle handle = start(first);
    EXPECT_FALSE(handle);
    // Frames run after the refusal, so a routine that had been queued in spite of the empty handle
    // would show up in resumes.
    engine.runFrames(2);
    EXPECT_EQ(first.resumes, 0);
}

TEST_F(Routines, ATimedCallCanBeStoppedByItsHandle) {
    int calls = 0;
    RoutineHandle call = invokeAfter(fuse, 0.1, [&calls] { ++calls; });
    EXPECT_TRUE(call.isRunning());
    call.stop();
    // Enough frames for the 0.1 s to pass, so the call would have happened without the stop.
    engine.runFrames(20);
    EXPECT_EQ(calls, 0);
}

// Linked tokens: which cancellations reach which tokens.
struct LinkCase {
    const char* name;
    int cancel; // 0: the parent, 1: the second parent, 2: the child
    bool parentCancelled;
    bool otherParentCancelled;
    bool childCancelled;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class LinkedTokens : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkedTokens, AChildEndsWithEitherParentButNeverEndsThem) {
    const LinkCase& c = GetParam();
    CancellationSource parent;
    CancellationSource otherParent;
    CancellationSource child({parent.token(), otherParent.token()});
    int childCallbacks = 0;
    child.token().onCancel([&childCallbacks] { ++childCallbacks; });
    // The order must match the numbers used in LinkCase::cancel.
    CancellationSource* sources[] = {&parent, &otherParent, &child};
    sources[c.cancel]->cancel();
    // Cancelling again must not run the callback a second time: the count below stays at 1.
    sources[c.cancel]->cancel();
    EXPECT_EQ(parent.isCancellationRequested(), c.parentCancelled);
    EXPECT_EQ(otherParent.isCancellationRequested(), c.otherParentCancelled);
    EXPECT_EQ(child.token().isCancellationRequested(), c.childCancelled);
    EXPECT_EQ(childCallbacks, c.childCancelled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedTokens,
                         ::testing::Values(LinkCase{"parent", 0, true, false, true},
                                           LinkCase{"secondParent", 1, false, true, true},
                                           LinkCase{"child", 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkedToken, AWaitOnAChildTokenEndsWhenTheParentIsCancelledAndResetStaysLinked) {
    testing::FrameDriver frames;
    CancellationSource parent;
    CancellationSource child(parent.token());
    bool cancelled = false;
    // The coroutine reaches child and cancelled through the lambda object, so waiting must stay
    // alive until the task has ended.
    auto waiting = [&]() -> Task<void> {
        try {
            co_await delay(10.0, child.token());
        } catch (const OperationCanceled&) {
            cancelled = true;
        }
    };
    Task<void> task = waiting();
    // Moves the clock by 1/60 s of the 10 s delay, so only the cancel can end the wait.
    frames.step();
    parent.cancel();
    EXPECT_TRUE(cancelled) << "the child's wait ends inside the parent's cancel";
    EXPECT_TRUE(task.isCompleted());
    child.reset();
    EXPECT_TRUE(child.isCancellationRequested()) << "a fresh flag of a child whose parent has ended starts ended";
}

TEST(LinkedToken, ManyShortLivedChildrenLeaveTheParentWorkingAndALateChildStartsEnded) {
    CancellationSource parent;
    for (int i = 0; i < 1000; ++i) {
        // Each child is destroyed at the end of its pass. The parent's later cancel must reach its
        // own callback once and touch none of the 1000 that are gone.
        CancellationSource child(parent.token());
    }
    int parentCallbacks = 0;
    parent.token().onCancel([&parentCallbacks] { ++parentCallbacks; });
    parent.cancel();
    EXPECT_EQ(parentCallbacks, 1);
    CancellationSource lateChild(parent.token());
    EXPECT_TRUE(lateChild.isCancellationRequested());
}

} // namespace
} // namespace engine
