/*
 * Exercises the queue that brings jobs from any thread to the engine's main thread. AddJob only
 * stores a job; engine->step() then runs one a frame in posting order, or two while time stands
 * still. wkr() creates a dispatcher when none lives, whereas current() only reports one, so the
 * tests use current() to see what is left after a destruction or a scene load. Jobs capture locals
 * by reference, so those locals must outlive the queued jobs.
 */
#include "engine/scene/game_object.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/kit_host_test.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

// A dispatcher on its own object in a headless engine, stepped frame by frame.
class Dispatcher : public testing::KitHostTest {
protected:
    MainThreadDispatcher& dispatcher() { return *MainThreadDispatcher::wkr(); }
};

TEST_F(Dispatcher, RunsOneJobPerFrameInPostingOrderFromAnyThread) {
    // Creates the dispatcher on the main thread first, so the posting threads below find a living
    // one instead of creating a scene object themselves.
    dispatcher();
    std::vector<std::string> ran;
    for (const char* name : {"A", "B", "C"}) {
        // Joining each thread before starting the next fixes the posting order as A, B, C.
        std::thread([&, name] { MainThreadDispatcher::wkr()->AddJob([&ran, name] { ran.push_back(name); }); }).join();
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs on the posting thread";
    engine->step();
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
    engine->step();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
    engine->step();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Dispatcher, RunsOneMoreJobAtTheEndOfAFrameOnlyWhileTimeStandsStill) {
    struct Case {
        float timeScale;
        std::size_t ranInOneFrame;
    };
    // Only a scale of exactly zero earns the second job; 0.001 is slow but still counts as moving.
    for (const Case c : {Case{0.0f, 2}, Case{1.0f, 1}, Case{0.001f, 1}}) {
        std::size_t ran = 0;
        for (int i = 0; i < 4; ++i) {
            dispatcher().AddJob([&ran] { ++ran; });
        }
        engine->setTimeScale(c.timeScale);
        engine->step();
        EXPECT_EQ(ran, c.ranInOneFrame) << "time scale " << c.timeScale;
        // The leftover jobs hold a reference to ran, which ends with this pass of the loop, so
        // they have to run first.
        while (dispatcher().pendingJobs() > 0) {
            engine->step();
        }
    }
}

TEST_F(Dispatcher, LogsAThrowingJobWithItsInnermostCauseAndRunsTheNextOnTheNextFrame) {
    bool nextRan = false;
    dispatcher().AddJob([] {
        try {
            throw std::runtime_error("root cause");
        } catch (...) {
            // Wraps the first exception inside the second; the log must show the inner text, "root
            // cause", and not "wrapper".
            std::throw_with_nested(std::logic_error("wrapper"));
        }
    });
    dispatcher().AddJob([&nextRan] { nextRan = true; });
    engine->step();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>: root cause<=="));
    EXPECT_FALSE(nextRan);
    engine->step();
    EXPECT_TRUE(nextRan);
}

TEST_F(Dispatcher, AnEmptyJobUsesUpTheFramesTurn) {
    bool ran = false;
    // The empty job takes the first frame although there is nothing to call, so the second runs on
    // frame 2.
    dispatcher().AddJob({MainThreadDispatcher::Job{}, [&ran] { ran = true; }});
    engine->step();
    EXPECT_FALSE(ran);
    engine->step();
    EXPECT_TRUE(ran);
}

TEST_F(Dispatcher, KeepsABatchTogetherWhileOtherThreadsPost) {
    MainThreadDispatcher& queue = dispatcher();
    std::vector<int> ran;
    std::thread other([&] {
        for (int i = 0; i < 200; ++i) {
            queue.AddJob([&ran] { ran.push_back(0); });
        }
    });
    // The other thread's zeros may land before or after these three but not between them. Jobs run
    // only inside step(), on this thread, so ran needs no lock.
    queue.AddJob({[&ran] { ran.push_back(1); }, [&ran] { ran.push_back(2); }, [&ran] { ran.push_back(3); }});
    other.join();
    while (queue.pendingJobs() > 0) {
        engine->step();
    }
    auto it = std::find(ran.begin(), ran.end(), 1);
    // The distance includes the 1 itself, so three or more makes it + 1 and it + 2 valid; it also
    // fails when the 1 is missing.
    ASSERT_GE(std::distance(it, ran.end()), 3);
    EXPECT_EQ(*(it + 1), 2);
    EXPECT_EQ(*(it + 2), 3);
}

TEST_F(Dispatcher, DestroyingItRunsEveryQueuedJobAtOnceInOrderIncludingJobsAddedMeanwhile) {
    std::vector<int> ran;
    MainThreadDispatcher& queue = dispatcher();
    queue.AddJob([&] {
        ran.push_back(1);
        // Posted while the destruction is already emptying the queue, so it lands behind job 2,
        // and the emptying goes on until it has run too.
        queue.AddJob([&ran] { ran.push_back(3); });
    });
    queue.AddJob([&ran] { ran.push_back(2); });
    engine->destroyImmediate(queue.gameObject());
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadDispatcher::current(), nullptr);
}

TEST_F(Dispatcher, WkrCreatesOneKeptObjectOnlyWhenNoneLivesAndSaysSo) {
    MainThreadDispatcher* created = MainThreadDispatcher::wkr();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(MainThreadDispatcher::wkr(), created);
    // Creation logs one warning; finding the living dispatcher adds none, so the count stays at
    // one.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(&created->gameObject().scene(), &engine->scenes().keptScene());
    EXPECT_EQ(created->gameObject().name(), "MainThreadDispatcher");

    engine->scenes().registerScene("Next", [](engine::Scene&) {});
    engine->scenes().loadScene("Next");
    EXPECT_EQ(MainThreadDispatcher::current(), created) << "kept across a scene load";
}

TEST_F(Dispatcher, ASecondDispatcherDestroysItselfAndLeavesItsObject) {
    MainThreadDispatcher* first = MainThreadDispatcher::wkr();
    engine::GameObject& other = engine->createObject("Other");
    other.addComponent<MainThreadDispatcher>();
    engine->step();
    EXPECT_EQ(MainThreadDispatcher::current(), first);
    // Only the surplus component is gone; the object it was added to stays and has no destruction
    // pending.
    EXPECT_EQ(other.componentCount(), 0u);
    EXPECT_FALSE(other.destroyRequested());
}

} // namespace
} // namespace sdk
