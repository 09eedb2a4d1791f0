/*
 * Checks the analytics service through its interface against the Firebase fixture, which supplies
 * the remote answer and records the events that arrive. The tests pin sending order, an init
 * callback that needs no fetch, and the log line written at initialization.
 */
#include "game/shell/ads/analytics_services.h"
#include "sdk/firebase/firebase_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using services::AnalyticsEvent;
using services::AnalyticsParameter;

class AnalyticsServicesTest : public sdk::testing::FirebaseFixture {
protected:
    AnalyticsServices analyticsServices;
};

TEST_F(AnalyticsServicesTest, EveryLogOperationReachesTheBridgeInTheOrderSent) {
    serve("{}");
    start();
    untilFetched();
    IAnalyticsServices& service = analyticsServices;
    service.LogEventWithOneParam("open_app");
    // The space in the key "rat order" becomes an underscore, so the event carries rat_order =
    // "3", still a string. The typed overload below keeps its 4 as a 64-bit integer.
    service.LogEventWithParameterAsync("rat_order", sdk::FireBaseBridge::ParameterTable{{"rat order", "3"}});
    service.LogEventWithParameterAsync("use_weapon", sdk::FireBaseBridge::Parameters{{"id", std::int64_t{4}}});
    frames(2);
    EXPECT_EQ(analytics->events(), (std::vector<AnalyticsEvent>{
                                       {"open_app", {{"value", std::string("1")}}},
                                       {"rat_order", {{"rat_order", std::string("3")}}},
                                       {"use_weapon", {{"id", std::int64_t{4}}}},
                                   }));
}

TEST_F(AnalyticsServicesTest, OnInitDoneAnswersAtOnceWithoutWaitingForTheFetch) {
    remote->setMode(Mode::Offline);
    int calls = 0;
    analyticsServices.OnInitDone([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // An empty callback must be accepted; the call only has to return.
    analyticsServices.OnInitDone(nullptr);
}

TEST_F(AnalyticsServicesTest, InitializeNamesTheBridgeInstance) {
    serve("{}");
    analyticsServices.Initialize();
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "Init Firebase Analytics: Singleton_QOLT.FireBaseBridge (QOLT.FireBaseBridge)"));
}

} // namespace
} // namespace game
