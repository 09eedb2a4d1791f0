/*
 * Runs the demo facades against the kit fixture: the interstitial call with its popup line,
 * survival across a scene load, and the start of analytics and attribution. The ad test makes the
 * same call before and after loading, and tells the two apart by the log and by the recorded
 * states. The other tests use current() to look at an instance without creating one, and Instant()
 * to create it.
 */
#include "sdk/appsflyer/app_flyer_bridge.h"
#include "sdk/demo/ad_manager_demo.h"
#include "sdk/demo/fire_base_manager_demo.h"
#include "sdk/kit_fixture.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using Demo = KitFixture;
using S = AdUnitState;

TEST_F(Demo, ShowInterstitialWithShowNoAdsLogsTheDemoLineOnlyForALoadedAdAndThenShowsNormally) {
    start(oneUnitEach());
    AdManagerDemo& demo = AdManagerDemo::Instant();
    // Called before any frame has run, so no ad is ready: the popup line must stay out of the log
    // and the recorder ends on None.
    demo.ShowInterstitial(recorder(), true, 0, "demo");
    EXPECT_FALSE(log.contains("[Orvyn3rdLib] ==> implement here, show popup for example!"));
    settle();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().state, S::None) << "not loaded yet";

    frames(60);
    // Removes the states of the first attempt, so front() below is the first state of the second
    // call.
    states.clear();
    demo.ShowInterstitial(recorder(), true, 0, "demo");
    EXPECT_TRUE(log.contains("[Orvyn3rdLib] ==> implement here, show popup for example!"));
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front().state, S::PreOpen);
}

TEST_F(Demo, TheFacadeIsKeptAcrossSceneLoadsOnceItStarts) {
    start(oneUnitEach());
    AdManagerDemo& demo = AdManagerDemo::Instant();
    // One frame lets the facade start, since being kept across loads depends on that.
    frames(1);
    engine->scenes().registerScene("Next", [](engine::Scene&) {});
    engine->scenes().loadScene("Next");
    frames(1);
    EXPECT_EQ(AdManagerDemo::current(), &demo);
}

TEST_F(Demo, TheAnalyticsDemoCreatesTheFacadeAndTheAttributionBridgeStartsRevenueReporting) {
    auto attribution = std::make_shared<services::SimAttributionClient>();
    // Set before the bridge is created below, so that the bridge finds this client when it starts.
    KitEnvironment::current().attribution = attribution;
    EXPECT_EQ(FireBaseBridge::current(), nullptr);
    FireBaseManagerDemo& demo = FireBaseManagerDemo::Instant();
    EXPECT_NE(FireBaseBridge::current(), nullptr);
    EXPECT_FALSE(demo.IsFetchDone());
    AppFlyerBridge::Instant();
    EXPECT_TRUE(attribution->started());
}

} // namespace
} // namespace sdk::testing
