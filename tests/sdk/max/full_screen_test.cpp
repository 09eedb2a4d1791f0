/*
 * Shows app-open, interstitial and rewarded ads through the bridge on the simulated MAX client and
 * checks what the caller and the event listeners hear, in which order and in which frame. The test
 * plays the user and the network: it scripts load and display results, then earns the reward, taps
 * or closes the ad by hand. Nothing moves between calls to frame, so delays are measured as
 * differences of frame numbers, with 60 frames to a second of game time. Reload rules are checked
 * by counting the loads asked of the client. States and events pile up in the fixture, so a test
 * that shows several ads clears them in between.
 */
#include "sdk/max/max_fixture.h"
#include "sdk/max/max_full_screen_units.h"

namespace sdk::testing {
namespace {

using S = AdUnitState;
using E = AdUnitEvent;
using F = services::MaxFullScreenFormat;
using P = std::vector<services::AnalyticsParameter>;
using ::testing::ElementsAreArray;

class MaxFullScreen : public MaxFixture {
protected:
    void listenAll(AD_TYPE format) {
        for (E e : {E::OnPreOpen, E::OnShowed, E::OnShowFailed, E::OnPaid, E::OnClick, E::OnClosed, E::OnRewarded,
                    E::OnLoadFailed}) {
            listen(format, e);
        }
    }
    // Shows unit 0 and steps until MAX has it on screen and the caller heard Open.
    void showAndWaitOpen(AD_TYPE format, std::string placement = "ad_break") {
        // The wait ends after at most 20 frames. It looks for the first Open in the recorded
        // states, so an Open left from an earlier ad would end it at once: clear the states before
        // a second show. A failed assertion here leaves only this helper, and the calling test
        // runs on.
        bridge->ShowAd(format, 0, recorder(), false, std::move(placement));
        for (int i = 0; i < 20 && frameOf(S::Open) < 0; ++i) {
            frame();
        }
        ASSERT_TRUE(max->onScreen().has_value());
        ASSERT_GE(frameOf(S::Open), 0);
    }
};

TEST_F(MaxFullScreen, EachFormatReportsItsStatesAndEventsInOrderFrameByFrame) {
    struct Case {
        const char* name;
        AD_TYPE format;
        // Whether the test grants the reward before it closes the ad. The interstitial reports
        // Watched without one, while a rewarded ad closed early ends at Closed.
        bool earnsReward;
        std::vector<S> states;
        std::vector<E> events;
        bool closeDelayed; // 0.2 s of game time between the dismissal and Closed
    };
    const Case cases[] = {
        {"app-open",
         AD_TYPE::Aoa,
         false,
         {S::PreOpen, S::Open, S::Closed},
         {E::OnPreOpen, E::OnShowed, E::OnPaid, E::OnClosed},
         false},
        {"interstitial",
         AD_TYPE::Inter,
         false,
         {S::PreOpen, S::Open, S::Closed, S::Watched},
         {E::OnPreOpen, E::OnShowed, E::OnPaid, E::OnClosed},
         true},
        {"rewarded, watched",
         AD_TYPE::Reward,
         true,
         {S::PreOpen, S::Open, S::Closed, S::Watched},
         {E::OnPreOpen, E::OnShowed, E::OnPaid, E::OnClosed, E::OnRewarded},
         true},
        {"rewarded, closed before the reward",
         AD_TYPE::Reward,
         false,
         {S::PreOpen, S::Open, S::Closed},
         {E::OnPreOpen, E::OnShowed, E::OnPaid, E::OnClosed},
         true},
    };
    startMax();
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Inter, AD_TYPE::Reward}) {
        // Registered once for the whole loop; the cases then clear what was recorded, not the
        // listeners.
        listenAll(format);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        states.clear();
        events.clear();
        showAndWaitOpen(c.format);
        // PreOpen cancels out on both sides, so this holds exactly when Open arrived in the
        // current frame. With PreOpen at 40 and Open at 43, frameNo must be 43.
        EXPECT_EQ(frameOf(S::PreOpen), frameNo - (frameOf(S::Open) - frameOf(S::PreOpen)));
        EXPECT_NE(bridge->IsAnyUnitShowing(c.format), nullptr);
        if (c.earnsReward) {
            max->earnReward();
        }
        // Closing the ad does not advance the frame count, so later gaps are counted from here.
        const int dismissedAt = frameNo;
        max->close();
        // Thirty frames cover the longest close allowed below, 16 frames, and settle then drains
        // what is still queued.
        frames(30);
        settle();
        EXPECT_THAT(seen(), ElementsAreArray(c.states));
        EXPECT_THAT(raised(), ElementsAreArray(c.events));
        EXPECT_EQ(bridge->IsAnyUnitShowing(c.format), nullptr);
        const int closedAfter = frameOf(S::Closed) - dismissedAt;
        if (c.closeDelayed) {
            // 0.2 times 60 gives the lower bound of 12 frames; the other four leave room for the
            // dispatcher, which runs one job a frame.
            EXPECT_GE(closedAfter, 12) << "0.2 s at 60 frames a second";
            EXPECT_LE(closedAfter, 16);
        } else {
            EXPECT_LE(closedAfter, 4) << "no delay beyond the queue's one job a frame";
        }
        if (frameOf(S::Watched) >= 0) {
            // Closed, then (rewarded) the OnRewarded event, then Watched: one queue job a frame.
            EXPECT_EQ(frameOf(S::Watched), frameOf(S::Closed) + (c.earnsReward ? 2 : 1));
        }
        EXPECT_TRUE(bridge->IsAdLoaded(c.format, 0)) << "reloaded at the dismissal";
    }
}

TEST_F(MaxFullScreen, ARewardThatArrivesAfterTheCloseReportIsNotCounted) {
    startMax();
    listenAll(AD_TYPE::Reward);
    showAndWaitOpen(AD_TYPE::Reward);
    max->close();
    frames(30);
    // By now 30 frames have passed and Closed has been reported, so the reward is decided. The
    // callback is called by hand to play a network that delivers it late.
    max->callbacks(F::Rewarded).onAdReceivedReward("max-Reward", {"coins", 1}, {});
    frames(30);
    settle();
    EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Open, S::Closed}));
    EXPECT_THAT(raised(), ::testing::Not(::testing::Contains(E::OnRewarded)));
}

TEST_F(MaxFullScreen, AtTimeScaleZeroTheRewardedCloseWaitsOnlyForTheFrameEndAndTheInterstitialForGameTime) {
    startMax();
    // The fixture hands this to the engine at the next frame. Queued jobs still run at scale 0,
    // through the dispatcher's end-of-frame job, so the ad can open.
    timeScale = 0.0f;
    showAndWaitOpen(AD_TYPE::Reward);
    max->earnReward();
    int dismissedAt = frameNo;
    max->close();
    frames(5);
    EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Open, S::Closed, S::Watched}));
    EXPECT_LE(frameOf(S::Closed) - dismissedAt, 3);

    // Without this, the Open of the rewarded ad would satisfy the wait for the interstitial.
    states.clear();
    showAndWaitOpen(AD_TYPE::Inter);
    dismissedAt = frameNo;
    max->close();
    // Two seconds' worth of frames, ten times the close delay, yet none of that delay passes.
    frames(120);
    EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Open})) << "game time stands still";
    timeScale = 1.0f;
    const int resumedAt = frameNo;
    frames(30);
    EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Open, S::Closed, S::Watched}));
    // The full 0.2 s is still to run when time resumes, so Closed comes no sooner than 12 frames
    // later.
    EXPECT_GE(frameOf(S::Closed) - resumedAt, 12);
}

TEST_F(MaxFullScreen, TheAppOpenAdReachesMaxAndTheEventsWithoutTheCallersPlacement) {
    startMax();
    listen(AD_TYPE::Aoa, E::OnShowed);
    showAndWaitOpen(AD_TYPE::Aoa, "show_aoa_hide_app");
    settle();
    // The placement is checked at both ends: in the last show the client recorded and in the third
    // value of the OnShowed payload.
    EXPECT_EQ(max->shows().back().placement, "");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events[0].datas.at(2)), "");
}

TEST_F(MaxFullScreen, APaidImpressionOfEveryFormatRaisesOnPaidAndSendsTheMaxRevenueForm) {
    struct Case {
        AD_TYPE format;
        std::string unitId;
        std::string maxFormat;
        std::string location;
    };
    const Case cases[] = {{AD_TYPE::Aoa, "max-Aoa", "APPOPEN", ""},
                          {AD_TYPE::Inter, "max-Inter", "INTER", "ad_break"},
                          {AD_TYPE::Reward, "max-Reward", "REWARDED", "ad_break"}};
    startMax();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxFormat);
        // Each case starts with empty records, so the one event counted below is its own.
        analytics->clear();
        states.clear();
        events.clear();
        listen(c.format, E::OnPaid);
        showAndWaitOpen(c.format);
        settle();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<services::MaxAdInfo>(events[0].datas.at(1)));
        // The first two analytics events carry the same six parameters. They are compared as
        // vectors, so their order matters as well as their values.
        const P six{{"ad_platform", std::string("AppLovin")},
                    {"ad_source", std::string("Sim Exchange")},
                    {"ad_unit_name", c.unitId},
                    {"ad_format", c.maxFormat},
                    {"value", 0.0021},
                    {"currency", std::string("USD")}};
        EXPECT_EQ(named("CHECK_REV").parameters, six);
        EXPECT_EQ(named("ad_impression").parameters, six);
        // This event has its own set of parameters. Its location is the placement given to the
        // show, except for the app-open ad, which drops it.
        EXPECT_EQ(named("ad_revenue_sdk").parameters, (P{{"ad_format", c.maxFormat},
                                                         {"value", 0.0021},
                                                         {"location", c.location},
                                                         {"ad_network", std::string("AppLovin")},
                                                         {"world_id", std::int64_t{0}},
                                                         {"level", std::int64_t{0}}}));
        max->close();
        frames(30);
        settle();
        connections.clear();
    }
}

TEST_F(MaxFullScreen, ADisplayFailureInterruptsTheCallerAndReloadsByTheFormatsRules) {
    struct Case {
        AD_TYPE format;
        bool keepTrying;
        int loads; // within two seconds of the failure
    };
    // The base step's reload on Interupt, plus the interstitial's own reload after 1 s and the rewarded one's at
    // once while retrying is on.
    const Case cases[] = {{AD_TYPE::Inter, true, 2}, {AD_TYPE::Reward, true, 2}, {AD_TYPE::Reward, false, 1}};
    startMax();
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.format) + (c.keepTrying ? " retrying" : " not retrying"));
        // The configuration is shared with the running kit, so a change here takes effect without
        // a restart. The two rewarded cases differ in this flag alone.
        data->KeepTryReload[c.format] = c.keepTrying;
        states.clear();
        const std::string unitId = "max-" + enumName(c.format);
        // Makes the next display fail, so the caller hears Interupt in place of Open and no Closed
        // follows.
        max->scriptDisplays({false});
        bridge->ShowAd(c.format, 0, recorder(), false, "p");
        // Taken before the first frame after the show, so the difference below counts the loads
        // asked during the 120 frames.
        const int before = max->loadsAsked(unitId);
        frames(120);
        EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Interupt}));
        EXPECT_EQ(bridge->IsAnyUnitShowing(c.format), nullptr);
        EXPECT_EQ(max->loadsAsked(unitId) - before, c.loads);
        settle();
    }
}

TEST_F(MaxFullScreen, TappingAnInterstitialLoadsTheSameUnitAgainAboutOneSecondLater) {
    startMax();
    showAndWaitOpen(AD_TYPE::Inter);
    const int before = max->loadsAsked("max-Inter");
    max->click(F::Interstitial);
    // 55 frames are just under a second and must bring no load; ten more make 65 and pass the
    // one-second mark.
    frames(55);
    EXPECT_EQ(max->loadsAsked("max-Inter"), before);
    frames(10);
    EXPECT_EQ(max->loadsAsked("max-Inter"), before + 1);
    settle();
    EXPECT_THAT(seen(), ::testing::Contains(S::Click));
}

TEST_F(MaxFullScreen, FailedLoadsRetryAfterGrowingWaitsOfGameTimeAndASuccessStartsOverAtTwoSeconds) {
    // Scripted before the start because the first load is asked while the kit starts. The ten
    // answers are eight failures, one success and one more failure, which is used up by the manual
    // load at the end.
    max->scriptLoads("max-Reward", {false, false, false, false, false, false, false, false, true, false});
    startMax();
    auto* reward = maxUnit(AD_TYPE::Reward);
    ASSERT_NE(reward, nullptr);
    std::vector<int> loadFrames;
    // The load made at startup is already counted here, so the list collects the frames of the
    // retries alone.
    int seenLoads = max->loadsAsked("max-Reward");
    // The waits add up to 2+4+8+16+32+64+64+64 = 254 seconds, so 260 seconds of frames hold all
    // eight retries.
    for (int i = 0; i < 60 * 260; ++i) {
        frame();
        if (max->loadsAsked("max-Reward") != seenLoads) {
            seenLoads = max->loadsAsked("max-Reward");
            loadFrames.push_back(frameNo);
        }
    }
    // Eight failures: the retries of the first seven, then the eighth retry succeeds.
    ASSERT_EQ(loadFrames.size(), 8u);
    // The wait doubles up to a ceiling of 64 s. The first entry has no earlier retry to be
    // measured from, so the loop starts at 1: there the gap must be 4 times 60, from 240 to 244
    // frames.
    const int waits[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 1; i < loadFrames.size(); ++i) {
        const int gap = loadFrames[i] - loadFrames[i - 1];
        EXPECT_GE(gap, waits[i] * 60) << "retry " << i;
        EXPECT_LE(gap, waits[i] * 60 + 4) << "retry " << i;
    }
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Reward, 0));
    // After the success the next failure waits 2 s again.
    reward->Load(0);
    frames(60 * 2 + 4);
    // One load is the call above, which fails; the other is its retry after 120 frames. Had the
    // wait stayed at 64 s, the retry would not fit in these 124 frames.
    EXPECT_EQ(max->loadsAsked("max-Reward"), seenLoads + 2);
}

TEST_F(MaxFullScreen, WhetherAFailedLoadIsRetriedDependsOnTheFormatAndItsKeepTrying) {
    struct Case {
        AD_TYPE format;
        bool keepTrying;
        // Counts the failed load itself, so 2 means one retry and 1 means none. The interstitial
        // obeys the flag; the rewarded and app-open ads retry even with it off.
        int loadsWithinTenSeconds;
    };
    const Case cases[] = {
        {AD_TYPE::Inter, true, 2}, {AD_TYPE::Inter, false, 1}, {AD_TYPE::Reward, false, 2}, {AD_TYPE::Aoa, false, 2}};
    startMax();
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.format) + (c.keepTrying ? " retrying" : " not retrying"));
        data->KeepTryReload[c.format] = c.keepTrying;
        const std::string unitId = "max-" + enumName(c.format);
        // Only one failure is scripted. The retry then succeeds and ends the series, which keeps
        // the count at 2 for the rest of the ten seconds.
        max->scriptLoads(unitId, {false});
        const int before = max->loadsAsked(unitId);
        maxUnit(c.format)->Load(0);
        frames(600);
        EXPECT_EQ(max->loadsAsked(unitId) - before, c.loadsWithinTenSeconds);
    }
}

TEST_F(MaxFullScreen, FullScreenAdsCannotBeHiddenAndAnAdmobUnitIsNotShownByMax) {
    auto config = maxUnits();
    // Becomes interstitial unit 1, behind the MAX unit at index 0. The calls below with index 1
    // address it through the MAX module.
    config->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::Admob, "admob-inter"));
    startMax(config);
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Inter, AD_TYPE::Reward}) {
        EXPECT_THROW(maxUnit(format)->Hide(0), MaxUnitModule::NotImplemented) << enumName(format);
    }
    EXPECT_NO_THROW(maxUnit(AD_TYPE::Inter)->Hide(1)) << "not a MAX unit: nothing to do";
    // Clears earlier lines, so the error found below comes from this show.
    log.clear();
    EXPECT_FALSE(maxUnit(AD_TYPE::Inter)->Show(1, recorder(), "p"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>wrong ad net Admob - but current is Max"));
    settle();
    // A refused show still answers its caller, with the single state None.
    EXPECT_THAT(seen(), ElementsAreArray({S::None}));
}

} // namespace
} // namespace sdk::testing
