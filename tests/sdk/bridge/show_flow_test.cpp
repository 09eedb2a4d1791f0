/*
 * Drives ShowAd on the bridge with placeholder ads and checks, frame by frame, the state callbacks
 * and unit events that follow. The fixture lets the units load, then empties the records and
 * resets the frame counter, so the frame in StateAt counts from the start of the test. PreOpen and
 * Open arrive inside the call, while refusals, closes and no-ads answers come on later frames,
 * which is why tests step or settle before looking at them. Capping time comes from a clock that
 * the tests move by hand.
 */
#include "engine/ui/button.h"
#include "sdk/core/app_state_change.h"
#include "sdk/kit_fixture.h"
#include "sdk/placeholder/placeholder_units.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using S = AdUnitState;

class ShowFlow : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        start(oneUnitEach());
        frames(60); // every placeholder unit finishes its first fake load
        // Callbacks still queued from loading have to be delivered before the lists are cleared,
        // or they would be counted as part of the test.
        settle();
        states.clear();
        events.clear();
        frameNo = 0;
    }
    PlaceholderView& viewOf(AD_TYPE format) {
        // Needs the format's Base module to be a PlaceholderUnitModule whose view already exists,
        // since both pointers are followed directly.
        auto* unit = dynamic_cast<PlaceholderUnitModule*>(bridge->GetModule(AD_NETWORK::Base).AdUnitModule(format));
        return *unit->view();
    }
};

TEST_F(ShowFlow, ARewardedAdReportsEachStateOnItsOwnFrame) {
    listen(AD_TYPE::Reward, AdUnitEvent::OnPreOpen);
    listen(AD_TYPE::Reward, AdUnitEvent::OnRewarded);
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder(), false, "reward_get_freecoin_200");
    // PreOpen and the placeholder's Open arrive inside the call.
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{0, 0, S::PreOpen}, StateAt{0, 0, S::Open}));
    EXPECT_TRUE(viewOf(AD_TYPE::Reward).active());
    frame(); // OnPreOpen
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events[0].datas.at(0)), "reward_get_freecoin_200");

    viewOf(AD_TYPE::Reward).button(1)->press(); // reward
    viewOf(AD_TYPE::Reward).button(0)->press(); // close
    // Both presses fall on frame 1, but queued work comes out one piece a frame: Watched on 2, the
    // OnRewarded event on 3, Closed on 4.
    frames(3);
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{0, 0, S::PreOpen}, StateAt{0, 0, S::Open},
                                               StateAt{2, 0, S::Watched}, StateAt{4, 0, S::Closed}));
    EXPECT_EQ(events.size(), 2u) << "OnRewarded on frame 3";
    EXPECT_EQ(events[1].frame, 3);
}

TEST_F(ShowFlow, CappingRefusesWithTheRemainingTimeAndReportsNoneThenTheReason) {
    listen(AD_TYPE::Inter, AdUnitEvent::OnShowFailed);
    // False starts the clock now instead of leaving it expired, so 10 s later 30 - 10 = 20 s
    // remain.
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, false, 0);
    clock->now += 10.0;
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "ad_break");
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Check capping: time remain: 20 -- count time: 10 "));
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Inter still capping time in 20 seconds!"));
    frame();
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{1, 0, S::None}));
    EXPECT_TRUE(events.empty());
    frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].frame, 2);
    // OnShowFailed carries the unit id, the reason and the placement text passed to ShowAd, in
    // that order.
    EXPECT_EQ(std::get<std::int32_t>(events[0].datas.at(0)), 0);
    EXPECT_EQ(toText(events[0].datas.at(1)), "Capping_time");
    EXPECT_EQ(toText(events[0].datas.at(2)), "ad_break");

    // 10 + 20 s equals the interval exactly, and that is enough to pass.
    clock->now += 20.0;
    states.clear();
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder());
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{2, 0, S::PreOpen}, StateAt{2, 0, S::Open}));
}

TEST_F(ShowFlow, CappingOfAnyUnitFollowsUnitZerosClock) {
    data->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "u-Inter-1"));
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, false, 0);
    // Unit 1 has no wait of its own, while unit 0 has its full 30 s ahead. The refusal is still
    // reported under id 1, the unit asked for.
    bridge->SetCappingTime([] { return 0.0f; }, AD_TYPE::Inter, false, 1);
    bridge->ShowAd(AD_TYPE::Inter, 1, recorder());
    frame();
    EXPECT_THAT(states, ::testing::ElementsAre(StateAt{1, 1, S::None}));
}

TEST_F(ShowFlow, IgnoringCappingSkipsTheCheckAndLeavesTheClocksAlone) {
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, false, 0);
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Reward, true, 0);
    // The sixth argument turns capping off for this show: the ad opens with 30 s left on the Inter
    // clock. It also holds for the close, so the Reward clock, set up as expired, stays expired.
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, {}, true);
    viewOf(AD_TYPE::Inter).button(0)->press();
    settle();
    EXPECT_EQ(states.back().state, S::Closed);
    EXPECT_TRUE(bridge->checkCappingTime(AD_TYPE::Reward)) << "no restart after a close with capping ignored";
}

TEST_F(ShowFlow, ClosingAFullScreenAdRestartsEveryFullScreenClock) {
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Inter, AD_TYPE::Reward}) {
        bridge->SetCappingTime([] { return 5.0f; }, format, true, 0);
    }
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder());
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Inter, AD_TYPE::Reward}) {
        EXPECT_TRUE(bridge->checkCappingTime(format)) << "not before the close";
    }
    // The restart belongs to the close and not to the show: the three clocks stay expired while
    // the ad is up and begin their 5 s only after this press.
    viewOf(AD_TYPE::Reward).button(0)->press();
    settle();
    for (AD_TYPE format : {AD_TYPE::Aoa, AD_TYPE::Inter, AD_TYPE::Reward}) {
        EXPECT_FALSE(bridge->checkCappingTime(format)) << enumName(format);
    }
    clock->now += 5.0;
    EXPECT_TRUE(bridge->checkCappingTime(AD_TYPE::Inter));
}

TEST_F(ShowFlow, ABannerIsNeverCappedNorRefusedAndRestartsItsOwnClock) {
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Banner, true, 0);
    data->adUnits[AD_TYPE::Banner].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "u-Banner-1"));
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder()); // a full-screen ad on screen
    states.clear();
    bridge->ShowAd(AD_TYPE::Banner, 1, recorder()); // unit 1 never loaded
    EXPECT_EQ(states.at(0).state, S::PreOpen);
    EXPECT_FALSE(log.contains("Capping_time"));
    // One second is far short of the 30 s interval, so a format subject to capping would be
    // refused below if the previous show had restarted its clock.
    clock->now += 1.0;
    bridge->ShowAd(AD_TYPE::Banner, 0, recorder());
    EXPECT_EQ(states.back().state, S::Open) << "banners pass the capping check whatever their clock";
}

TEST_F(ShowFlow, AnotherFullScreenAdOnScreenRefusesUnlessDuplicatesAreAllowed) {
    listen(AD_TYPE::Reward, AdUnitEvent::OnShowFailed);
    bridge->ShowAd(AD_TYPE::Inter, 0, {});
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder());
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Other ad Inter showing, skip this Reward !"));
    settle();
    EXPECT_EQ(states.at(0).state, S::None);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events[0].datas.at(1)), "Another_AD_showing");

    states.clear();
    // The interstitial is still up; the last argument lets the rewarded ad open over it. PreOpen
    // comes inside the call, so no settle() is needed here, unlike for the refusal above.
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder(), false, {}, false, true);
    EXPECT_EQ(states.at(0).state, S::PreOpen);
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder());
    EXPECT_EQ(states.back().state, S::Open) << "medium rectangles are never refused for another ad";
}

TEST_F(ShowFlow, AnUnloadedAdIsRefusedAsNotReadyAndMayShowTheToast) {
    listen(AD_TYPE::Aoa, AdUnitEvent::OnShowFailed);
    bridge->ShowAd(AD_TYPE::Aoa, 0, {});
    viewOf(AD_TYPE::Aoa).button(0)->press(); // close: the app-open unit reloads and reports unloaded
    settle();
    events.clear();
    // The fourth argument asks for the toast when no ad is ready. The toast is up as soon as the
    // call returns, while None and the AD_not_ready event need the frames of settle().
    bridge->ShowAd(AD_TYPE::Aoa, 0, recorder(), true);
    ASSERT_NE(bridge->noAdToast(), nullptr);
    EXPECT_TRUE(bridge->noAdToast()->active());
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> Ad Aoa_Base not loaded yet !"));
    settle();
    EXPECT_EQ(states.at(0).state, S::None);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events.at(0).datas.at(1)), "AD_not_ready");
}

TEST_F(ShowFlow, ClosedInterstitialsKeepReportingLoadedUntilTheirReloadEnds) {
    bridge->ShowAd(AD_TYPE::Inter, 0, {});
    viewOf(AD_TYPE::Inter).button(0)->press();
    EXPECT_FALSE(viewOf(AD_TYPE::Inter).active());
    // No frame has passed since the press: the view is already hidden, yet the unit still answers
    // loaded, unlike the app-open unit in the test above.
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
}

TEST_F(ShowFlow, TheToastFadesInGameTimeAndWaitsWhileTimeStandsStill) {
    ASSERT_TRUE(bridge->FindCanvas());
    bridge->noAdToast()->activate();
    timeScale = 0.0f;
    // At 60 frames a second this is 3.3 s, more than twice the toast's 1.43 s, but with a time
    // scale of zero none of it counts.
    frames(200);
    EXPECT_TRUE(bridge->noAdToast()->active());
    timeScale = 1.0f;
    frames(85); // 1.417 s
    EXPECT_TRUE(bridge->noAdToast()->active());
    frames(2); // past 1.43 s
    EXPECT_FALSE(bridge->noAdToast()->active());
}

TEST_F(ShowFlow, AnIdBeyondTheConfiguredUnitsThrowsWithoutAnyCallback) {
    data->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "b"));
    data->adUnits[AD_TYPE::Inter].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "c"));
    try {
        // One unit from oneUnitEach() and the two added here make three, with valid ids 0 to 2, so
        // 3 is the first one refused. The exception leaves ShowAd before anything is queued for
        // the callback.
        bridge->ShowAd(AD_TYPE::Inter, 3, recorder());
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "your Inter only has 3 IDs! \nwhat do u mean: \"Show Inter ID number 3\"?");
    }
    settle();
    EXPECT_TRUE(states.empty());
}

TEST_F(ShowFlow, NoAdsModeAnswersOpenClosedWatchedOnSuccessiveFramesWithoutAModule) {
    struct Case {
        bool noReward;
        AD_TYPE format;
        bool answeredWithoutAd;
    };
    for (const Case c :
         {Case{false, AD_TYPE::Inter, true}, Case{false, AD_TYPE::Reward, false}, Case{true, AD_TYPE::Reward, true}}) {
        // NO_ADS alone replaces the interstitial but leaves rewarded ads in the normal flow; those
        // are answered without an ad only when NoReward is set as well.
        data->NO_ADS = true;
        data->NoReward = c.noReward;
        states.clear();
        frameNo = 0;
        bridge->ShowAd(c.format, 0, recorder());
        settle();
        if (c.answeredWithoutAd) {
            // Watched comes last here, after Closed, whereas a real rewarded show reports Watched
            // before Closed. Code that waits for the reward must cope with both orders.
            EXPECT_THAT(states, ::testing::ElementsAre(StateAt{1, 0, S::Open}, StateAt{2, 0, S::Closed},
                                                       StateAt{3, 0, S::Watched}))
                << enumName(c.format);
        } else {
            EXPECT_EQ(states.at(0), (StateAt{0, 0, S::PreOpen})) << "the normal flow";
            viewOf(c.format).button(0)->press();
            settle();
            // Lets whatever the close set going run out before the next case resets the frame
            // counter and counts from zero.
            frames(120);
        }
    }
}

TEST_F(ShowFlow, APreOpenCallbackThatThrowsIsLoggedAndTheShowGoesOn) {
    bridge->ShowAd(AD_TYPE::Inter, 0, [this](std::int32_t id, AdUnitState state) {
        // The state is stored before the throw, so an Open at the end of the list can only come
        // from a further call after the failed one.
        states.push_back({frameNo, id, state});
        if (state == S::PreOpen) {
            throw std::runtime_error("boom");
        }
    });
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Error on invoke PreOpen: boom"));
    EXPECT_EQ(states.back().state, S::Open);
}

TEST_F(ShowFlow, LosingFocusRestartsOnlyTheAppOpenClockOfUnitZero) {
    data->adUnits[AD_TYPE::Aoa].AdUnitDatas.push_back(unit(AD_NETWORK::Base, "aoa-1"));
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Aoa, true, 0);
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Aoa, true, 1);
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter, true, 0);
    // The clocks all begin expired through the true argument; losing focus starts the app-open
    // wait of 30 s again and leaves the interstitial's expired.
    bridge->OnApplicationFocus(false);
    EXPECT_FALSE(bridge->checkCappingTime(AD_TYPE::Aoa));
    EXPECT_TRUE(bridge->checkCappingTime(AD_TYPE::Inter));
}

// Keeps the states in the order heard. It is registered nowhere: the bridge has to find it on its
// scene object through the interface.
struct StateListener : engine::Component, IAppStateChange {
    void OnAppStateChanged(AppState state) override { heard.push_back(state); }
    std::vector<AppState> heard;
};

TEST_F(ShowFlow, FocusChangesReachEveryAppStateListenerButTheBridgesOwn) {
    auto& listener = engine->createObject("Listener").addComponent<StateListener>();
    // The same type as the first listener, so the object it sits on is the only difference, and
    // that is what leaves it out.
    auto& own = bridge->gameObject().addComponent<StateListener>();
    bridge->OnApplicationFocus(false);
    bridge->OnApplicationFocus(true);
    EXPECT_EQ(listener.heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_TRUE(own.heard.empty());
}

} // namespace
} // namespace sdk::testing
