#include "engine/log/log.h"
#include "sdk/core/main_thread_dispatcher.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

TEST(MainThreadDispatcher, RunsOneJobPerFrameInPostingOrderFromAnyThread) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    for (const char* name : {"A", "B", "C"}) {
        std::thread([&, name] { MainThreadDispatcher::wkr()->AddJob([&ran, name] { ran.push_back(name); }); }).join();
    }
    dispatcher.runFrameStep();
    dispatcher.runEndOfFrame(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
    dispatcher.runFrameStep();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
    dispatcher.runFrameStep();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(MainThreadDispatcher, RunsOneMoreJobAtTheEndOfAFrameOnlyWhileTimeStandsStill) {
    struct Case {
        float timeScale;
        std::size_t ranInOneFrame;
    };
    for (const Case c : {Case{0.0f, 2}, Case{1.0f, 1}, Case{0.001f, 1}}) {
        MainThreadDispatcher dispatcher;
        std::size_t ran = 0;
        for (int i = 0; i < 4; ++i) {
            dispatcher.AddJob([&ran] { ++ran; });
        }
        dispatcher.runFrameStep();
        dispatcher.runEndOfFrame(c.timeScale);
        EXPECT_EQ(ran, c.ranInOneFrame) << "time scale " << c.timeScale;
    }
}

TEST(MainThreadDispatcher, LogsAThrowingJobWithItsInnermostCauseAndRunsTheNextOnTheNextFrame) {
    engine::LogCapture log;
    MainThreadDispatcher dispatcher;
    bool nextRan = false;
    dispatcher.AddJob([] {
        try {
            throw std::runtime_error("root cause");
        } catch (...) {
            std::throw_with_nested(std::logic_error("wrapper"));
        }
    });
    dispatcher.AddJob([&nextRan] { nextRan = true; });
    dispatcher.runFrameStep();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>: root cause<=="));
    EXPECT_FALSE(nextRan);
    dispatcher.runFrameStep();
    EXPECT_TRUE(nextRan);
}

TEST(MainThreadDispatcher, AnEmptyJobUsesUpTheFramesTurn) {
    MainThreadDispatcher dispatcher;
    bool ran = false;
    dispatcher.AddJob({MainThreadDispatcher::Job{}, [&ran] { ran = true; }});
    dispatcher.runFrameStep();
    EXPECT_FALSE(ran);
    dispatcher.runFrameStep();
    EXPECT_TRUE(ran);
}

TEST(MainThreadDispatcher, KeepsABatchTogetherWhileOtherThreadsPost) {
    MainThreadDispatcher dispatcher;
    std::vector<int> ran;
    std::thread other([&] {
        for (int i = 0; i < 200; ++i) {
            dispatcher.AddJob([&ran] { ran.push_back(0); });
        }
    });
    dispatcher.AddJob({[&ran] { ran.push_back(1); }, [&ran] { ran.push_back(2); }, [&ran] { ran.push_back(3); }});
    other.join();
    while (dispatcher.pendingJobs() > 0) {
        dispatcher.runFrameStep();
    }
    auto it = std::find(ran.begin(), ran.end(), 1);
    ASSERT_LE(std::distance(it, ran.end()), static_cast<long>(ran.size()));
    ASSERT_GE(std::distance(it, ran.end()), 3);
    EXPECT_EQ(*(it + 1), 2);
    EXPECT_EQ(*(it + 2), 3);
}

TEST(MainThreadDispatcher, DestroyingItRunsEveryQueuedJobAtOnceInOrderIncludingJobsAddedMeanwhile) {
    std::vector<int> ran;
    {
        MainThreadDispatcher dispatcher;
        dispatcher.AddJob([&] {
            ran.push_back(1);
            dispatcher.AddJob([&ran] { ran.push_back(3); });
        });
        dispatcher.AddJob([&ran] { ran.push_back(2); });
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainThreadDispatcher::current(), nullptr);
}

TEST(MainThreadDispatcher, WkrCreatesADispatcherOnlyWhenNoneLivesAndSaysSo) {
    engine::LogCapture log;
    {
        MainThreadDispatcher live;
        EXPECT_EQ(MainThreadDispatcher::wkr(), &live);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
    }
    MainThreadDispatcher* created = MainThreadDispatcher::wkr();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(MainThreadDispatcher::wkr(), created);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    MainThreadDispatcher::destroyAutoCreated();
    EXPECT_EQ(MainThreadDispatcher::current(), nullptr);
}

} // namespace
} // namespace sdk
