/*
 * Runs the cooldown timer against simulated engine time and records what its two callbacks
 * receive. The fixture's start begins a countdown, the engine then advances, and the tests compare
 * the reported seconds and the number of completions. Time spent away arrives as a signal on the
 * bus instead of through ticks.
 */
#include "framework/ui/auto_cooldown_timer.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class CooldownTest : public ScreenFixture {
protected:
    std::shared_ptr<AutoCooldownTimer> timer = app->Resolve<AutoCooldownTimer>();
    std::vector<std::int64_t> reports;
    int completions = 0;
    void start(std::int64_t seconds) {
        timer->CountDown(
            seconds, [this](std::int64_t left) { reports.push_back(left); }, [this] { ++completions; });
    }
};

// A tick reports the time left before taking its own length off. The first report, 5, comes after
// one second, so 0 and the completion come at the sixth.
TEST_F(CooldownTest, FiveSecondsReportFiveToZeroAndCompleteAtTheSixthTick) {
    start(5);
    engine.runSeconds(5.5);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(completions, 0);
    engine.runSeconds(1.0);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(completions, 1);
    engine.runSeconds(3.0);
    EXPECT_EQ(completions, 1);
}

// The limits are exclusive: exactly 3600 seconds already ticks every second, 3601 still every
// minute.
TEST_F(CooldownTest, TickLengthFollowsTheTimeLeft) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {31 * 86400, 86400}, {30 * 86400, 3600}, {25 * 3600, 3600}, {24 * 3600, 60}, {3601, 60}, {3600, 1}, {5, 1},
    };
    for (const auto& [seconds, tick] : cases) {
        EXPECT_EQ(AutoCooldownTimer::TickLengthFor(seconds), tick) << seconds;
    }
}

TEST_F(CooldownTest, TwoHoursTickEveryMinuteThenEverySecondWithoutLag) {
    start(2 * 3600);
    engine.runSeconds(60 * 60 + 5);
    ASSERT_GE(reports.size(), 63u);
    for (std::size_t i = 0; i < 60; ++i) {
        ASSERT_EQ(reports[i], 7200 - 60 * static_cast<std::int64_t>(i)) << i;
    }
    // The switch to one-second ticks reports each second once.
    EXPECT_EQ(reports[60], 3600);
    EXPECT_EQ(reports[61], 3599);
    EXPECT_EQ(reports[62], 3598);
    EXPECT_EQ(timer->TickLength(), 1);
}

TEST_F(CooldownTest, TimeAwayIsSubtractedAndDisposeStopsEverything) {
    start(100);
    bus->Fire(UpdateTimeAfterFocusSignal{40.7});
    // Of 100 seconds 59.3 remain, which counts as 60.
    EXPECT_EQ(timer->CurrentCooldownTime(), 60);
    bus->Fire(UpdateTimeAfterFocusSignal{100.0});
    EXPECT_EQ(completions, 1);
    start(10);
    timer->Dispose();
    engine.runSeconds(12.0);
    bus->Fire(UpdateTimeAfterFocusSignal{100.0}); // no callback left to reach
    EXPECT_EQ(completions, 1);
    // Completion through the signal makes no report.
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace framework::testing
