/*
 * Drives the ad kit through its bridge and static tracking calls, then reads what reached the
 * recorded analytics and attribution services. An ad callback raised on the bridge becomes a named
 * event with an ordered parameter list, and a paid one also yields an attribution report. Delivery
 * is deferred, so a test raises its input, lets the loop settle and only then looks at the
 * recordings. The later tests use the plain fixture without the started kit, because they check
 * what happens before or while the kit's objects come into being.
 */
#include "sdk/analytics_kit_fixture.h"
#include "sdk/appsflyer/app_flyer_bridge.h"
#include "sdk/appsflyer/attribution_startup.h"
#include "sdk/firebase/fire_base_bridge.h"
#include "sdk/tracking/tracking_default.h"

#include <gmock/gmock.h>
#include <thread>

namespace sdk::testing {
namespace {

using services::AnalyticsEvent;
using services::AnalyticsParameter;
using P = std::vector<AnalyticsParameter>;

// The kit with a remote configuration that has been fetched, so events leave at once.
class Tracking : public AnalyticsKitFixture {
protected:
    // Brings the kit to a steady state before each test: one AdMob unit per format started, remote
    // configuration fetched, start-up events recorded and then wiped. A test built on this
    // therefore sees only the events it causes itself.
    void SetUp() override {
        AnalyticsKitFixture::SetUp();
        start(oneUnitEach(AD_NETWORK::Admob));
        // The limit of 20 frames turns a fetch that never finishes into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 20 && !FireBaseBridge::Instant().isFetchDOne(); ++i) {
            frame();
        }
        ASSERT_TRUE(FireBaseBridge::Instant().isFetchDOne());
        // Settling has to come before the clear, otherwise start-up events still waiting would
        // arrive afterwards and mix with those of the test.
        settle();
        analytics->clear();
    }

    // Fires the bridge's callback directly, without going through a network module, and settles so
    // that the resulting events can be read as soon as this returns.
    void raise(AD_TYPE format, AdUnitEvent event, AD_NETWORK network, Payload datas) {
        bridge->Callbacks[format].Event[event].raise(network, datas);
        settle();
    }
};

TEST_F(Tracking, AdEventsBecomeAdsEventsWithNetworkPlacementAndCleanedErrors) {
    struct Case {
        AD_TYPE format;
        AdUnitEvent event;
        // The payload is positional: the second slot holds the error or the paid value and the
        // third the placement. An empty or absent slot leaves its parameter out, so a payload of
        // just one integer gives an event with the network alone.
        Payload datas;
        AnalyticsEvent expected;
    };
    // The Reward failure shows the cleaning of text: "No fill." loses its full stop and gets an
    // underscore for the space, giving "No_fill", and the placement "x y" becomes "x_y".
    const Case cases[] = {
        {AD_TYPE::Inter,
         AdUnitEvent::OnShowed,
         {std::int32_t{0}, {}, std::string("ad_break")},
         {"ads_Inter_show", P{{"network", std::string("Admob")}, {"placement", std::string("ad_break")}}}},
        {AD_TYPE::Reward,
         AdUnitEvent::OnLoadFailed,
         {std::int32_t{0}, std::string("No fill."), std::string("x y")},
         {"ads_Reward_loadFailed", P{{"errormsg", std::string("No_fill")},
                                     {"network", std::string("Admob")},
                                     {"placement", std::string("x_y")}}}},
        {AD_TYPE::Reward,
         AdUnitEvent::OnRewarded,
         {std::int32_t{0}, {}},
         {"ads_Reward_complete", P{{"network", std::string("Admob")}}}},
        {AD_TYPE::MRecs,
         AdUnitEvent::OnClick,
         {std::string("u"), {}, {}},
         {"ads_MRecs_click", P{{"network", std::string("Admob")}}}},
        {AD_TYPE::Aoa, AdUnitEvent::OnLoad, {std::int32_t{0}}, {"ads_Aoa_load", P{{"network", std::string("Admob")}}}},
        {AD_TYPE::Banner,
         AdUnitEvent::OnLoaded,
         {std::int32_t{0}, {}, std::string("home")},
         {"ads_Banner_loaded", P{{"network", std::string("Admob")}, {"placement", std::string("home")}}}},
    };
    for (const Case& c : cases) {
        // ElementsAre accepts exactly one event, so the previous case's event has to go first.
        analytics->clear();
        raise(c.format, c.event, AD_NETWORK::Admob, c.datas);
        EXPECT_THAT(analytics->events(), ::testing::ElementsAre(c.expected)) << c.expected.name;
    }
}

TEST_F(Tracking, AShowTheBridgeRefusesForCappingIsReportedAsAFailWithTheReason) {
    frames(60);
    // The getter supplies a capping of 30, which has not run out after the 60 frames above. The
    // refused show must still leave a trace, with its reason in the same underscored form as a
    // network's error.
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, false, 0);
    bridge->ShowAd(AD_TYPE::Inter, 0, {}, false, "ad_break");
    settle();
    EXPECT_EQ(named("ads_Inter_fail").parameters, (P{{"errormsg", std::string("Capping_time")},
                                                     {"network", std::string("Admob")},
                                                     {"placement", std::string("ad_break")}}));
}

TEST_F(Tracking, AnAdMobPaidImpressionIsReportedThreeWays) {
    // Sets level 4 in world 2, the two numbers expected back as "level" and "world_id" in
    // ad_revenue_sdk.
    FireBaseBridge::Instant().LogLevelStart(4, 2);
    settle();
    // AdMob values count millionths of the currency unit, so 1200 is reported as 1200 / 1,000,000
    // = 0.0012.
    raise(AD_TYPE::Inter, AdUnitEvent::OnPaid, AD_NETWORK::Admob,
          {std::int32_t{0}, services::AdMobAdValue{1200, "USD"}, std::string("ad_break")});
    // CHECK_REV comes from this separate call. Its platform is spelled "Admob", while the
    // impression events say "AdMob", and the comparisons are case-sensitive.
    TrackingDefault::CheckAdMobRev({1200, "USD"});
    settle();
    EXPECT_EQ(named("ad_impression").parameters,
              (P{{"ad_platform", std::string("AdMob")}, {"value", 0.0012}, {"currency", std::string("USD")}}));
    EXPECT_EQ(named("ad_revenue_sdk").parameters, (P{{"ad_format", std::string("Inter")},
                                                     {"value", 0.0012},
                                                     {"location", std::string("ad_break")},
                                                     {"ad_network", std::string("AdMob")},
                                                     {"world_id", std::int64_t{2}},
                                                     {"level", std::int64_t{4}}}));
    EXPECT_EQ(named("CHECK_REV").parameters,
              (P{{"ad_platform", std::string("Admob")}, {"value", 0.0012}, {"currency", std::string("USD")}}));
    // The paid callback and the check together give a single attribution report, so the same
    // revenue is not counted twice.
    ASSERT_EQ(attribution->reports().size(), 1u);
    EXPECT_EQ(attribution->reports()[0],
              (services::AdRevenueReport{
                  "AdMob", services::MediationNetwork::GoogleAdMob, 0.0012, "USD", {{"country", "US"}}}));
    EXPECT_TRUE(attribution->started());
}

TEST_F(Tracking, AMaxPaidImpressionCarriesTheSixMaxParametersUnderARenamedImpressionEvent) {
    // The name is changed after start-up, so this passes only if the key is read when the event is
    // sent.
    data->ad_impression_key = "paid_ad";
    const services::MaxAdInfo info{0.0021, "AppLovin Exchange", "unit-7", "REWARDED"};
    // A MAX value is already in whole currency units and passes through as 0.0021. The format also
    // comes from the info object, hence "REWARDED" and not the name of the AD_TYPE.
    raise(AD_TYPE::Reward, AdUnitEvent::OnPaid, AD_NETWORK::Max, {std::int32_t{0}, info, std::string("claim")});
    TrackingDefault::CheckMaxRev(info);
    settle();
    // Parameters are compared as a vector, so their order counts as well as their content.
    const P six{{"ad_platform", std::string("AppLovin")},
                {"ad_source", std::string("AppLovin Exchange")},
                {"ad_unit_name", std::string("unit-7")},
                {"ad_format", std::string("REWARDED")},
                {"value", 0.0021},
                {"currency", std::string("USD")}};
    EXPECT_EQ(named("paid_ad").parameters, six);
    EXPECT_EQ(named("CHECK_REV").parameters, six);
    // No level was started in this test, so world and level are both reported as 0.
    EXPECT_EQ(named("ad_revenue_sdk").parameters, (P{{"ad_format", std::string("REWARDED")},
                                                     {"value", 0.0021},
                                                     {"location", std::string("claim")},
                                                     {"ad_network", std::string("AppLovin")},
                                                     {"world_id", std::int64_t{0}},
                                                     {"level", std::int64_t{0}}}));
    ASSERT_EQ(attribution->reports().size(), 1u);
    EXPECT_EQ(attribution->reports()[0].additional,
              (std::map<std::string, std::string>{{"country", "US"}, {"ad_unit", "unit-7"}, {"ad_type", "REWARDED"}}));
    EXPECT_EQ(attribution->reports()[0].mediationNetwork, services::MediationNetwork::ApplovinMax);
}

TEST_F(Tracking, ARevenueObjectOfTheWrongKindIsLoggedByTheQueueAndLaterEventsGoOn) {
    Init_& admob = bridge->GetModule(AD_NETWORK::Admob);
    log.clear();
    // A string sits where the paid value belongs. Both callbacks are raised before the queue runs,
    // so the second event arrives only if the first one's failure does not stop the queue.
    admob.EventCallback(AD_TYPE::Inter, AdUnitEvent::OnPaid, {std::int32_t{0}, std::string("junk"), {}});
    admob.EventCallback(AD_TYPE::Inter, AdUnitEvent::OnShowed, {std::int32_t{0}, {}, {}});
    settle();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(named("ads_Inter_show").name, "ads_Inter_show");
}

TEST_F(Tracking, TheBridgeStartsAttributionOnceWithTheSettingsDeveloperKey) {
    EXPECT_EQ(attribution->attributionStarts(), 1);
    EXPECT_FALSE(attribution->devKeySet()) << "the built-in configuration carries no key";
    ASSERT_NE(AppFlyerBridge::current(), nullptr);
    // With no start-up component in the scenes, the bridge puts one on its own object.
    EXPECT_NE(AppFlyerBridge::current()->gameObject().getComponent<AttributionStartup>(), nullptr);
}

using Attribution = AnalyticsKitFixture;

TEST_F(Attribution, TheBridgeStartsWithTheSettingsKeyWithoutLoggingIt) {
    auto config = std::make_shared<QOLT_Data>();
    config->AppFlyer_DevKey = "dev-key-123";
    // The configuration must be in place before the first Instant() call, which creates the bridge
    // and starts attribution with the key found there.
    KitEnvironment::current().data = config;
    AppFlyerBridge::Instant();
    EXPECT_EQ(attribution->attributionStarts(), 1);
    EXPECT_TRUE(attribution->devKeySet());
    EXPECT_TRUE(attribution->started());
    EXPECT_FALSE(log.contains("dev-key-123"));
}

TEST_F(Attribution, AStartUpComponentAlreadyInTheScenesIsTheOnlyOne) {
    // This component starts attribution itself. The bridge created next has to notice it and add
    // none, which keeps the count of starts at 1.
    engine->createObject("Attribution").addComponent<AttributionStartup>("other-key");
    AppFlyerBridge& bridge = AppFlyerBridge::Instant();
    EXPECT_EQ(attribution->attributionStarts(), 1);
    EXPECT_EQ(bridge.gameObject().getComponent<AttributionStartup>(), nullptr);
}

// A paid callback on a network's own thread before anything of the kit exists: the thread makes no scene object;
// the main loop makes the analytics facade and the check goes out from there.
TEST_F(AnalyticsKitFixture, ARevenueCheckFromAnotherThreadMakesNoSceneObjectThere) {
    const services::MaxAdInfo info{0.0021, "AppLovin Exchange", "unit-7", "REWARDED"};
    // Capturing info by reference works because the thread is joined before info goes out of
    // scope.
    std::thread network([&info] {
        TrackingDefault::CheckMaxRev(info);
        TrackingDefault::CheckAdMobRev({1200, "USD"});
    });
    network.join();
    // Checked before any frame runs: the calls on the other thread may leave work behind but no
    // facade and no dispatcher.
    EXPECT_EQ(FireBaseBridge::current(), nullptr);
    EXPECT_EQ(MainThreadDispatcher::current(), nullptr);
    EXPECT_FALSE(log.contains("Auto create"));

    // Stops as soon as both checks have arrived; 600 frames is the upper bound if they never do.
    for (int i = 0; i < 600 && analytics->events().size() < 2; ++i) {
        frame();
    }
    EXPECT_NE(FireBaseBridge::current(), nullptr);
    ASSERT_EQ(analytics->events().size(), 2u);
    EXPECT_EQ(analytics->events()[0].name, "CHECK_REV");
    // The first parameter is the platform, and "Admob" in the second event shows that the checks
    // kept the order of their calls.
    EXPECT_EQ(std::get<std::string>(analytics->events()[1].parameters.at(0).value), "Admob");
}

} // namespace
} // namespace sdk::testing
