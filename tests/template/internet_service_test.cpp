/*
 * Exercises the internet status loop, the time queries and the date helpers. The fixture keeps the
 * device and settings it hands to the service, so a test can change the platform's state or the
 * service address afterwards. Status checks advance engine time, while time queries go to a local
 * HTTP server and are awaited in real time.
 */
#include "engine/core/engine.h"
#include "engine/tasks/scheduler.h"
#include "engine/web/test_server.h"
#include "framework/app/log_service.h"
#include "template/services/internet/internet_service.h"

#include <gtest/gtest.h>
#include <thread>

namespace apptemplate {
namespace {

using namespace std::chrono;

struct InternetServiceTest : ::testing::Test {
    InternetServiceTest()
        : device(std::make_shared<engine::Device>()), settings(std::make_shared<InternetSettings>()),
          service(std::make_shared<framework::LogService>(), device, settings) {}

    template <typename T>
    T await(engine::Task<T> task) {
        // The answer comes from the client's worker thread; a few real-time frames let it arrive.
        for (int i = 0; i < 2000 && !task.isCompleted(); ++i) {
            engine.step();
            std::this_thread::sleep_for(milliseconds(1));
        }
        EXPECT_TRUE(task.isCompleted());
        return task.get();
    }

    engine::Engine engine;
    // Declared after the engine whose scheduler it makes current, so it ends before that engine is
    // destroyed.
    engine::Scheduler::Scope current{engine.scheduler()};
    std::shared_ptr<engine::Device> device;
    std::shared_ptr<InternetSettings> settings;
    InternetService service;
};

TEST_F(InternetServiceTest, StatusReadsAvailableFirstThenFollowsThePlatformEveryTwoSeconds) {
    EXPECT_TRUE(service.IsInternetAvailable());
    device->setReachability(engine::NetworkReachability::NotReachable);
    // Until Initialize runs, the status keeps its starting value whatever the device reports;
    // Initialize then reads the device at once, without a frame.
    EXPECT_TRUE(service.IsInternetAvailable());
    service.Initialize();
    EXPECT_FALSE(service.IsInternetAvailable());
    device->setReachability(engine::NetworkReachability::ViaCarrier);
    engine.setTimeScale(0.0f); // the status loop runs on unscaled time
    // 1.9 seconds stay short of the two-second check and the further 0.2 pass it.
    engine.runSeconds(1.9);
    EXPECT_FALSE(service.IsInternetAvailable());
    engine.runSeconds(0.2);
    EXPECT_TRUE(service.IsInternetAvailable());
}

TEST_F(InternetServiceTest, TimeQueriesReadTheWorldTimeServiceAndFailToTheZeroDateTime) {
    engine::testing::TestServer server;
    // The handler reads this by reference, so each assignment sets the next answer. It changes
    // only between awaited requests.
    std::string body;
    server.server.Get(
        "/api/ip", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    server.start();
    settings->WorldTimeAPIUrl = server.url("/api");

    body = R"({"datetime":"2026-03-04T12:30:00.250000+07:00","utc_datetime":"2026-03-04T05:30:00.250000+00:00"})";
    // 12:30:00.25 at +07:00 is 05:30:00.25 universal time, so both queries must give the same
    // value.
    const DateTime expected = sys_days{year{2026} / 3 / 4} + hours(5) + minutes(30) + milliseconds(250);
    EXPECT_EQ(await(service.GetCurrentTimeAsync()), expected);
    EXPECT_EQ(await(service.GetCurrentUTCTimeAsync()), expected);

    // 30,000 nested arrays: a parser that recursed once per level could exhaust the stack, so this
    // must end as an ordinary failure.
    const std::string deep = R"({"datetime":)" + std::string(30000, '[') + std::string(30000, ']') + "}";
    for (const std::string bad : {R"({"datetime":"yesterday"})", "not json", R"([1,2])", "", deep.c_str()}) {
        body = bad;
        EXPECT_EQ(await(service.GetCurrentTimeAsync()), kZeroDateTime) << bad;
    }
    // With the server gone the request itself fails, and that gives the zero date too.
    server.stop();
    EXPECT_EQ(await(service.GetCurrentUTCTimeAsync()), kZeroDateTime);
}

TEST(InternetServiceDays, DifferentDayMeansAtLeastTwentyFourHours) {
    InternetService service(std::make_shared<framework::LogService>(), std::make_shared<engine::Device>(),
                            std::make_shared<InternetSettings>());
    const DateTime ten = sys_days{year{2026} / 5 / 1} + hours(10);
    struct Case {
        DateTime newTime;
        bool different;
        int days;
    };
    // Starting from 10:00, 14 h 2 min reaches 00:02 on the next date but is no full day, so it
    // counts 0. 73 hours hold three whole days, and a time 48 hours earlier counts 0 rather than
    // -2.
    for (const Case c : {Case{ten + hours(23) + minutes(59), false, 0}, Case{ten + hours(24), true, 1},
                         Case{ten + hours(14) + minutes(2), false, 0}, Case{ten + hours(73), true, 3},
                         Case{ten - hours(48), false, 0}}) {
        EXPECT_EQ(service.IsDifferentDay(ten, c.newTime), c.different);
        EXPECT_EQ(InternetService::ToTalDiffDay(ten, c.newTime), c.days);
    }
}

TEST(IsoDateTime, ParsesOffsetsAndFractionsAndRejectsOtherTexts) {
    const DateTime noon = sys_days{year{2026} / 1 / 31} + hours(12);
    EXPECT_EQ(ParseIsoDateTime("2026-01-31T12:00:00Z"), noon);
    // 14:30 less the offset 2:30 is 12:00 universal time; a text without an offset is read as
    // universal time.
    EXPECT_EQ(ParseIsoDateTime("2026-01-31T14:30:00+02:30"), noon);
    EXPECT_EQ(ParseIsoDateTime("2026-01-31T07:00:00.5-05:00"), noon + milliseconds(500));
    EXPECT_EQ(ParseIsoDateTime("2026-01-31T12:00:00"), noon);
    for (const char* bad :
         {"", "2026-01-31", "2026-13-01T00:00:00", "2026-01-31T12:00:00+0200", "2026-01-31T12:00:00."}) {
        EXPECT_FALSE(ParseIsoDateTime(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace apptemplate
