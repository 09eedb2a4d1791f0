/*
 * Runs the kit with the placeholder network, whose loads, shows and plays follow results scripted
 * in advance, and also covers how units are matched to modules. Calls go from the bridge through a
 * network's module to the unit of a format, which drives a view and reports to a recorder that
 * stamps states with the frame number. Sixty frames make a second. Fake loads count scaled time,
 * so a test that sets timeScale to 0 has to restore it before it can expect another load. Scripted
 * results are used up in the order in which the units ask for them.
 */
#include "engine/ui/button.h"
#include "sdk/kit_fixture.h"
#include "sdk/modules/init_admob.h"
#include "sdk/modules/unit_module_registry.h"
#include "sdk/placeholder/placeholder_units.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using S = AdUnitState;

class Modules : public KitFixture {
protected:
    // Gives null when the format has no unit module or the module is not a placeholder. Most
    // callers dereference the result directly, so they may name only formats set up in their
    // config.
    PlaceholderUnitModule* placeholderUnit(AD_TYPE format) {
        return dynamic_cast<PlaceholderUnitModule*>(bridge->GetModule(AD_NETWORK::Base).AdUnitModule(format));
    }
};

// Two units share four failures, so each fails at seconds 1 and 2 and loads at second 3. That
// makes 2, 4 and then 6 draws. The three events are two failures and one load, all from Aoa; the
// failures of Inter show up in the log alone.
TEST_F(Modules, AFakeLoadThatKeepsFailingRetriesEverySecondAndOnlyTheAppOpenUnitReportsIt) {
    placeholder->scriptLoads({false, false, false, false}); // Aoa and Inter draw alternately
    auto config = std::make_shared<QOLT_Data>();
    config->adUnits[AD_TYPE::Aoa].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "aoa"));
    config->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "inter"));
    start(config);
    listen(AD_TYPE::Aoa, AdUnitEvent::OnLoadFailed);
    listen(AD_TYPE::Aoa, AdUnitEvent::OnLoaded);
    listen(AD_TYPE::Inter, AdUnitEvent::OnLoadFailed);
    // 59 frames and then 1 bracket the second: nothing may be asked before the sixtieth frame.
    frames(59);
    EXPECT_EQ(placeholder->loadsAsked(), 0u);
    frames(1);
    EXPECT_EQ(placeholder->loadsAsked(), 2u);
    frames(60);
    EXPECT_EQ(placeholder->loadsAsked(), 4u);
    frames(60);
    EXPECT_EQ(placeholder->loadsAsked(), 6u);
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Aoa, 0));
    settle();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, AdUnitEvent::OnLoadFailed);
    EXPECT_EQ(toText(events[0].datas.at(1)), "fake load fail, dont worry!");
    EXPECT_EQ(events[2].event, AdUnitEvent::OnLoaded);
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==>  Inter - inter  load failed! <=="));
}

TEST_F(Modules, FakeLoadsStandStillWhileTimeScaleIsZeroAndReloadsNeverPileUp) {
    start(oneUnitEach());
    timeScale = 0.0f;
    // Five seconds of frames would be enough for several loads if the delay ran on real time.
    frames(300);
    EXPECT_EQ(placeholder->loadsAsked(), 0u);
    timeScale = 1.0f;
    auto* aoa = placeholderUnit(AD_TYPE::Aoa);
    aoa->Load(0);
    aoa->Load(0); // a second request replaces the pending load
    frames(60);
    // The config has six units. Had the two extra requests for Aoa been added to the pending one,
    // the count would be 8.
    EXPECT_EQ(placeholder->loadsAsked(), 6u) << "one draw per unit";
}

TEST_F(Modules, AFakeShowFailureInterruptsAtOnceAndLeavesTheUnitLoaded) {
    start(oneUnitEach());
    frames(60);
    placeholder->scriptShows({false});
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder());
    // Checked without stepping a frame: both states arrive inside ShowAd, still at frame 60. The
    // unit also stays loaded, so a failed show does not use up the ad.
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{60, 0, S::PreOpen}, StateAt{60, 0, S::Interupt}));
    EXPECT_FALSE(placeholderUnit(AD_TYPE::Inter)->view()->active());
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib]==> Inter - u-Inter-0 show failed! This is fake "
                             "sitiuation for testing purpose,dont worry, your code is OK <=="));
}

// The unit is configured for IronSource but served by the placeholder, and the label must name the
// configured network rather than the one that serves it.
TEST_F(Modules, TheLabelNamesTheFormatTheUnitAndItsConfiguredNetwork) {
    auto config = std::make_shared<QOLT_Data>();
    config->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::IronSource, "x2"));
    start(config);
    frames(60);
    bridge->ShowAd(AD_TYPE::Inter, 0, {});
    EXPECT_EQ(placeholderUnit(AD_TYPE::Inter)->view()->label(),
              "Vantrel SDK Inter base \n ID: x2 \n Ad network: IronSource");
}

TEST_F(Modules, ABannerShowsItselfOnceLoadedWhenDefaultShowIsSet) {
    for (bool defaultShow : {true, false}) {
        auto config = oneUnitEach();
        config->BannerDefaultShow = defaultShow;
        config->BannerPosition = BannerPosition::TopCenter;
        stop();
        start(config);
        auto* banner = placeholderUnit(AD_TYPE::Banner);
        EXPECT_FALSE(banner->view()->active());
        frames(60);
        EXPECT_EQ(banner->view()->active(), defaultShow);
        // The panel is 0.12 of the screen high, so at the top its lower edge lies at 1 - 0.12 =
        // 0.88. The anchors are set even when the banner is not shown.
        EXPECT_FLOAT_EQ(banner->view()->panelAnchors().min.x, 0.12f);
        EXPECT_FLOAT_EQ(banner->view()->panelAnchors().min.y, 0.88f);
    }
}

TEST_F(Modules, EachShowOfACollapsibleBannerFlipsItsSizeAndReportsAClickAfterOpen) {
    auto config = oneUnitEach();
    config->CollapsePosition = BannerPosition::BottomCenter;
    start(config);
    frames(60);
    auto* collapse = dynamic_cast<PlaceholderResizable*>(placeholderUnit(AD_TYPE::Collapse));
    bridge->ShowAd(AD_TYPE::Collapse, 0, recorder());
    // The size flips inside ShowAd, so it can be read before any frame passes. Full size reaches
    // up to 0.3 of the screen and the collapsed size to 0.12.
    EXPECT_TRUE(collapse->isFullSize(0));
    EXPECT_EQ(collapse->view()->buttonText(0), "Collapse");
    EXPECT_FLOAT_EQ(collapse->view()->panelAnchors().max.y, 0.3f);
    settle();
    bridge->ShowAd(AD_TYPE::Collapse, 0, recorder());
    EXPECT_FALSE(collapse->isFullSize(0));
    EXPECT_EQ(collapse->view()->buttonText(0), "Full");
    EXPECT_FLOAT_EQ(collapse->view()->panelAnchors().max.y, 0.12f);
    settle();
    // The toggle raises OnClick before it queues Click, so Click lands one frame after the event.
    EXPECT_THAT(states,
                ::testing::ElementsAre(StateAt{60, 0, S::PreOpen}, StateAt{60, 0, S::Open}, StateAt{62, 0, S::Click},
                                       StateAt{63, 0, S::PreOpen}, StateAt{63, 0, S::Open}, StateAt{65, 0, S::Click}));
}

// The first play watches to the end and the second closes early. The first runs with timeScale at
// 0 and still finishes, because the play delay counts real time.
TEST_F(Modules, TheScriptedPlayerWatchesOrClosesEarlyInRealTime) {
    placeholder->setPlayDelaySeconds(0.5);
    placeholder->scriptPlays({services::PlaceholderPlay::Watch, services::PlaceholderPlay::CloseEarly});
    start(oneUnitEach());
    frames(60);
    timeScale = 0.0f; // the game pauses for the ad
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder());
    frames(120);
    std::vector<S> seen;
    for (const auto& s : states) {
        seen.push_back(s.state);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(S::PreOpen, S::Open, S::Watched, S::Closed));
    timeScale = 1.0f;
    // The next fake load needs a second of scaled time, so the scale is restored and a second
    // passes before the ad is shown again.
    frames(60);
    states.clear();
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder());
    frames(60);
    EXPECT_EQ(states.back().state, S::Closed);
    // The three states are PreOpen, Open and Closed.
    EXPECT_EQ(states.size(), 3u) << "no Watched when closed early";
}

// Inter holds units of two other networks and Collapse one MAX unit without a class. Both formats
// end up with a module under the Base network, and the missing class is logged as an error without
// keeping initialisation from finishing.
TEST_F(Modules, UnitsOfNetworksWithoutAModuleClassAreServedByThePlaceholder) {
    auto config = std::make_shared<QOLT_Data>();
    config->adUnits[AD_TYPE::Inter].AdUnitDatas = {unit(AD_NETWORK::Max, "B"), unit(AD_NETWORK::IronSource, "C")};
    config->adUnits[AD_TYPE::Collapse].AdUnitDatas = {unit(AD_NETWORK::Max, "M")};
    start(config);
    settle();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "Unit Collapse not implement yet! Consider create class QOLT.AdUnitModuleCollapse_Max"));
    Init_& placeholderModule = bridge->GetModule(AD_NETWORK::Base);
    ASSERT_NE(placeholderModule.AdUnitModule(AD_TYPE::Collapse), nullptr);
    ASSERT_NE(placeholderModule.AdUnitModule(AD_TYPE::Inter), nullptr);
    EXPECT_EQ(placeholderModule.AdUnitModule(AD_TYPE::Inter)->objectName(), "InterModule");
    EXPECT_TRUE(bridge->isInitDone());
}

// The failure stays within its format: MRecs still gets its module, and asking for Native answers
// false and logs an error. The count of 6 matches the formats that did get one.
TEST_F(Modules, ANativePlaceholderFailsWhileItInitialisesAndLeavesItsFormatWithoutAModule) {
    auto config = oneUnitEach();
    config->adUnits[AD_TYPE::Native].AdUnitDatas = {unit(AD_NETWORK::Base, "n")};
    start(config);
    EXPECT_EQ(bridge->GetModule(AD_NETWORK::Base).AdUnitModule(AD_TYPE::Native), nullptr);
    EXPECT_NE(bridge->GetModule(AD_NETWORK::Base).AdUnitModule(AD_TYPE::MRecs), nullptr);
    EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Native, 0));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "adformat Native not exist, count: 6"));
}

TEST_F(Modules, TheUnitModuleClassesAreFoundWithoutRegardToCase) {
    for (const char* name :
         {"QOLT.AdUnitModuleMRecs_Base", "qolt.adunitmodulereward_base", "QOLT.AdUnitModuleInter_Base"}) {
        EXPECT_NE(findUnitModuleClass(name), nullptr) << name;
    }
    // A name without a class gives null; no other network's class is returned in its place.
    EXPECT_EQ(findUnitModuleClass("QOLT.AdUnitModuleInter_IronSource"), nullptr);
}

TEST_F(Modules, CheckIdRefusesUnitsOfAnotherNetworkAndOutOfRangeIdsSilently) {
    auto config = std::make_shared<QOLT_Data>();
    config->adUnits[AD_TYPE::Inter].AdUnitDatas = {unit(AD_NETWORK::Admob, "a"), unit(AD_NETWORK::Max, "a")};
    start(config);
    // The unit module is built by hand so that an AdMob module owns it. That module's InitSDK runs
    // first, as the unit receives it in Init.
    auto& unitModule = engine->createObject("InterModule").addComponent<AdUnitModuleInter_Base>();
    Init_Admob admobModule(*bridge);
    admobModule.InitSDK(data, &bridge->Callbacks);
    unitModule.Init(admobModule, AD_TYPE::Inter, {});
    // Both units carry the id "a". Index 1 is configured for MAX, but its id leads to index 0,
    // which belongs to AdMob, so the check passes.
    EXPECT_TRUE(unitModule.CheckID(1)) << "the duplicate id resolves to the first unit, on AdMob";
    log.clear();
    // With two units the valid indices are 0 and 1, so 2 is out of range. The log was cleared just
    // before, so an error counted here could come only from this call.
    EXPECT_FALSE(unitModule.CheckID(2));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(Modules, AShowWaitingForItsNetworkThatAHideAbandonsStillTellsTheCallerNone) {
    // With this client AdMob has not finished initialising when the show is asked for. It has to
    // be installed before start, so that the kit picks it up.
    admob = std::make_shared<services::SimAdMobClient>(false);
    env.admob = admob;
    KitEnvironment::install(env);
    auto config = oneUnitEach(AD_NETWORK::Admob);
    start(config);
    Init_& admobModule = *bridge->InitModules.front().second;
    ASSERT_EQ(admobModule.adNetWork(), AD_NETWORK::Admob);
    EXPECT_FALSE(bridge->isInitDone());
    admobModule.ShowAsync(AD_TYPE::Inter, recorder(), 0, "ad_break");
    frames(30);
    // Hide ends a show that is still waiting for the network. The recorder must still get exactly
    // one answer, None, and the match ignores the frame it arrives on.
    admobModule.Hide(AD_TYPE::Inter, 0);
    frames(10);
    EXPECT_TRUE(log.contains("this module not showed ad yet cause it still init!"));
    EXPECT_THAT(states, ::testing::ElementsAre(::testing::Field(&StateAt::state, S::None)));
}

// The return to the game starts a ten-second wait; if the ad still counts as showing when it ends,
// the unit is interrupted. With timeScale at 0 the wait must run on real time.
TEST_F(Modules, ComingBackWhileAnAdStillCountsAsShowingGivesItUpAfterTenSecondsOfRealTime) {
    start(oneUnitEach());
    frames(60);
    listen(AD_TYPE::Inter, AdUnitEvent::OnInterrupt);
    auto* inter = placeholderUnit(AD_TYPE::Inter);
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "ad_break");
    ASSERT_TRUE(inter->IsUnitShowed());
    timeScale = 0.0f;
    bridge->OnApplicationFocus(true);
    frames(300);
    bridge->OnApplicationFocus(true); // a second return restarts the wait
    // The second return came 300 frames after the first. Without a restart the ad would be given
    // up 300 frames into this stretch; with it the limit is the 600th frame, so 599 must still
    // find it showing.
    frames(599);
    EXPECT_TRUE(inter->IsUnitShowed());
    frames(1);
    EXPECT_FALSE(inter->IsUnitShowed());
    settle();
    ASSERT_EQ(events.size(), 1u);
    // The placeholder keeps no placement of its own.
    EXPECT_EQ(toText(events[0].datas.at(0)), "none");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().state, S::Interupt);
    EXPECT_EQ(states.back().id, 0);
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> ad Inter - interrupt! <=="));
}

} // namespace
} // namespace sdk::testing
