/*
 * Tests the local day counter and the tracker that times feedings and NPC interactions on the
 * first day. Both run on a calendar set by hand and a stepped engine, and both keep their state in
 * one fake preference store. The tracker is built on a day service, which must be initialized
 * first. Because services are started inside each test, a test can seed stored keys beforehand,
 * and it reads results from analytics, the log and the store.
 */
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "framework/fake_preference_store.h"
#include "game/progress/local_day_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/world/gameplay_tracking_service.h"
#include "progress_fixture.h"

namespace game::testing {
namespace {

using namespace std::chrono;

// The day counter and the first-day tracker on a calendar at 23:30 local time (UTC+2) of 18 December 2026.
class DayAndTracking : public ::testing::Test {
protected:
    DayAndTracking() {
        calendar->setUtcOffset(std::chrono::seconds{2 * 3600});
        runtime->engine = &engine;
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
    }

    // Every call makes a new service on the same store, so a second call acts like a restart of
    // the game that finds the stored date.
    std::shared_ptr<LocalDayService> startDay() {
        auto day = std::make_shared<LocalDayService>(store, runtime);
        day->Initialize();
        return day;
    }
    std::shared_ptr<GameplayTrackingService> startTracker() {
        auto tracker = std::make_shared<GameplayTrackingService>(startDay(), bus, store, runtime);
        tracker->Initialize();
        // The hook holds its own shared_ptr, so the tracker stays alive for as long as the hook
        // does, and it gets its Tick in the Update phase.
        tick = engine.addPhaseHook(engine::FramePhase::Update, [tracker] { tracker->Tick(); });
        return tracker;
    }

    engine::LogCapture log;
    // Has to stay above engine, whose initializer wraps this pointer in the unique_ptr that owns
    // it; the raw copy is for moving the date. 21:30 UTC plus two hours is 23:30 local.
    engine::ManualCalendarClock* calendar =
        new engine::ManualCalendarClock(sys_days{year{2026} / 12 / 18} + hours{21} + minutes{30});
    engine::Engine engine{std::make_unique<engine::VirtualClock>(), std::unique_ptr<engine::CalendarClock>(calendar)};
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
    std::shared_ptr<framework::testing::FakePreferenceStore> store =
        std::make_shared<framework::testing::FakePreferenceStore>();
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
    AnalyticsRecorder analytics;
    engine::Connection tick;
};

TEST_F(DayAndTracking, TheFirstStartWritesItsLocalDateAndDaysCountAtLocalMidnight) {
    auto day = startDay();
    EXPECT_EQ(day->GetCurrentDay(), 0);
    EXPECT_EQ(store->flushes, 1);
    const std::string stored = store->getString("first_open_date");
    EXPECT_LT(std::stoll(stored), 0);
    EXPECT_EQ(LocalDayService::DecodeFirstOpen(stored, *calendar), sys_days{year{2026} / 12 / 18});
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "[LocalDayService] Current Day: 0 (FirstOpenDate: 2026-12-18)"));
    calendar->set(sys_days{year{2026} / 12 / 18} + hours{22} + minutes{1}); // 00:01 local, the next day
    EXPECT_EQ(day->GetCurrentDay(), 1);
    // Midnight UTC is 02:00 local on the 15th, three dates before the 18th; the count goes below
    // zero rather than stopping at it.
    calendar->set(sys_days{year{2026} / 12 / 15});
    EXPECT_EQ(day->GetCurrentDay(), -3); // the clock turned back
    // The stored value: bit 63 set, bit 62 clear, the ticks of 2026-12-17T22:00:00Z.
    const auto raw = static_cast<std::uint64_t>(std::stoll(stored));
    EXPECT_EQ(raw >> 62, 2u);
    // Local midnight of the 18th is 22:00 UTC on the 17th, which is 63933141600 seconds from the
    // start of year 1, at ten million ticks a second. The mask drops the two top bits.
    EXPECT_EQ(raw & ((std::uint64_t{1} << 62) - 1), 639331416000000000ull);
}

TEST_F(DayAndTracking, AStoredDateIsKeptAndAnUnreadableOneIsReplacedByToday) {
    store->setString("first_open_date", LocalDayService::EncodeFirstOpen(sys_days{year{2026} / 12 / 16}, *calendar));
    EXPECT_EQ(startDay()->GetCurrentDay(), 2);
    store->setString("first_open_date", "yesterday");
    auto day = startDay();
    EXPECT_EQ(day->GetCurrentDay(), 0);
    EXPECT_EQ(LocalDayService::DecodeFirstOpen(store->getString("first_open_date"), *calendar),
              sys_days{year{2026} / 12 / 18});
}

TEST_F(DayAndTracking, FirstDayFeedingsAndInteractionsAreCountedAndTimedWithoutMiniGameOrPausedTime) {
    // A stored count of 2 makes the next feeding number 3, so counting carries on from the store.
    store->setInt("rat_feed_count_day0", 2);
    auto tracker = startTracker();
    engine.runSeconds(65.0);
    bus->Fire(RatChildFeedingSignal{1, 3, "Egg", 5});
    ASSERT_EQ(analytics.named("rat_feed_time_d0").size(), 1u);
    EXPECT_EQ(analytics.named("rat_feed_time_d0")[0].parameters,
              (GameAnalytics::Parameters{{"rat_feed_time_d0_count_id", std::int64_t{3}},
                                         {"rat_feed_time_d0_time", std::string("1:05")}}));
    EXPECT_EQ(store->getInt("rat_feed_count_day0"), 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "[GameplayTrackingService] Event: rat_feed_time_d0 | Count: 3 | Time: 1:05"));

    // 65 s so far, nothing for the 30 s of mini game, nothing for the 30 s at time scale 0, then
    // 10 s more make 75 s, sent as 1:15.
    bus->Fire(OnStartMiniGameSignal{MiniGameType::CheeseHunt});
    engine.runSeconds(30.0);
    bus->Fire(OnEndMiniGameSignal{true});
    engine.setTimeScale(0.0f);
    engine.runSeconds(30.0);
    engine.setTimeScale(1.0f);
    engine.runSeconds(10.0);
    bus->Fire<InteractNPC>();
    const auto interact = analytics.named("npc_troll_time_d0");
    ASSERT_EQ(interact.size(), 1u);
    EXPECT_EQ(interact[0].parameters, (GameAnalytics::Parameters{{"npc_troll_time_d0_count_id", std::int64_t{1}},
                                                                 {"npc_troll_time_d0_time", std::string("1:15")}}));
    tracker->Dispose();
    bus->Fire<InteractNPC>();
    EXPECT_EQ(analytics.named("npc_troll_time_d0").size(), 1u);
}

TEST_F(DayAndTracking, OnLaterDaysNothingIsCountedOrSent) {
    // A first date of the 17th makes today day 1. Nothing may be stored either, which is why the
    // keys are checked for absence and not for zero.
    store->setString("first_open_date", LocalDayService::EncodeFirstOpen(sys_days{year{2026} / 12 / 17}, *calendar));
    auto tracker = startTracker();
    engine.runSeconds(5.0);
    bus->Fire(RatChildFeedingSignal{});
    bus->Fire<InteractNPC>();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(store->hasKey("rat_feed_count_day0"));
    EXPECT_FALSE(store->hasKey("npc_interact_count_day0"));
    tracker->Dispose();
}

TEST(GameplayTrackingFormat, TimesShowMinutesAndTwoDigitSecondsWithTheHoursDropped) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 59.4 and 75.4 lose their fraction, while 64.9999 becomes 1:05. 3725 s is 1 h 2 min 5 s and
    // shows as 2:05.
    for (const Case& c : {Case{0.0f, "0:00"}, Case{75.4f, "1:15"}, Case{59.4f, "0:59"}, Case{64.9999f, "1:05"},
                          Case{3725.0f, "2:05"}}) {
        EXPECT_EQ(GameplayTrackingService::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
} // namespace game::testing
