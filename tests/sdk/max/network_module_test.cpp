/*
 * Checks the bridge's MAX module as a whole, apart from its ad units: what it tells the client
 * while starting, when it opens the mediation debugger, and who serves the units before MAX is
 * initialised. Settings that matter during startup are put in place before the bridge is created.
 * The debugger's switches are changed on the running kit.
 */
#include "sdk/max/max_fixture.h"

namespace sdk::testing {
namespace {

class MaxNetworkModule : public MaxFixture {};

TEST_F(MaxNetworkModule, TheClientIsToldOfConsentDoNotSellVerboseLoggingAndWhetherAKeyIsSet) {
    auto config = maxUnits();
    config->AppLovin_SDK_Key = "a-key";
    // MAX hears the consent the consent service recorded.
    auto consent = std::make_shared<services::SimConsentClient>();
    consent->recorded = true;
    consent->status = services::ConsentStatus::Obtained;
    // Must be in the environment before startMax, which creates the bridge and waits for the
    // startup in which consent is passed on.
    KitEnvironment::current().consent = consent;
    startMax(config);
    EXPECT_TRUE(max->consentReported());
    EXPECT_TRUE(max->doNotSellReported());
    EXPECT_TRUE(max->verbose());
    EXPECT_TRUE(max->keySet());
    EXPECT_FALSE(log.contains("a-key")) << "the key is never logged";
}

TEST_F(MaxNetworkModule, TheMediationDebuggerOpensOnlyWhenEnabledAndMaxIsTheMediationNetwork) {
    struct Case {
        bool enabled;
        AD_NETWORK mediation;
        bool opens;
    };
    const Case cases[] = {
        {true, AD_NETWORK::Max, true}, {false, AD_NETWORK::Max, false}, {true, AD_NETWORK::Admob, false}};
    startMax();
    Init_& module = bridge->GetModule(AD_NETWORK::Max);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enabled << " " << enumName(c.mediation));
        // Closes what an earlier case opened, so an open debugger is the result of this case.
        max->closeDebugger();
        data->IsMediationDebugger = c.enabled;
        data->MEDIATION_NETWORK = c.mediation;
        module.ShowAdDebugger();
        frames(2);
        EXPECT_EQ(max->debuggerOpen(), c.opens);
    }
}

TEST_F(MaxNetworkModule, UntilMaxIsInitialisedItsUnitsAreServedByThePlaceholderAndThenByMax) {
    // This client stays uninitialised until completeInitialization is called. SetUp has already
    // installed another one, so the environment is installed again, and the zero load latency is
    // set anew because it belongs to the client object.
    max = std::make_shared<services::SimMaxClient>(false);
    max->setLoadLatency(0.0);
    env.max = max;
    KitEnvironment::install(env);
    start(maxUnits());
    frames(70);
    EXPECT_FALSE(bridge->isInitDone());
    // Compares addresses: the lookup by unit returns the placeholder's own module object, although
    // the unit is configured for MAX.
    EXPECT_EQ(&bridge->GetModule(AD_TYPE::Inter, 0), &bridge->GetModule(AD_NETWORK::Base));
    max->completeInitialization();
    settle();
    ASSERT_TRUE(bridge->isInitDone());
    EXPECT_EQ(bridge->GetModule(AD_TYPE::Inter, 0).adNetWork(), AD_NETWORK::Max);
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
}

} // namespace
} // namespace sdk::testing
