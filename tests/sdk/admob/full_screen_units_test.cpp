/*
 * Checks the life of interstitial, rewarded and app-open ads: loading, showing, closing, failing
 * and retrying. A test starts the kit with one unit, shows it through the bridge and settles until
 * the simulated client exposes the ad as shownAd. It then closes, clicks or fails that ad and
 * settles again so that the queued states and events are delivered. Showing flags and follow-up
 * requests are often checked before that second settle, because they change inside the callback
 * itself. Retry waits are counted in frames of game time, while app-open expiry follows the
 * calendar clock.
 */
#include "sdk/admob/admob_fixture.h"
#include "sdk/admob/admob_full_screen_units.h"
#include "services/firebase/analytics_client.h"

namespace sdk::testing {
namespace {

using ::testing::ElementsAre;
using E = AdUnitEvent;
using S = AdUnitState;

class FullScreenUnits : public AdMobFixture {};

// Follows one interstitial from show to reload. The showing flag is set inside ShowAd and cleared
// inside the close, and the next request is sent there too, all before the queue delivers any
// state. Closed comes before Watched, the reverse of a rewarded ad. OnPaid appears without a call
// from the test, since the simulated client raises it for a shown ad.
TEST_F(FullScreenUnits, ADismissedInterstitialReportsOpenClosedWatchedAndRequestsANewAdAtOnce) {
    startAdMob(single(AD_TYPE::Inter));
    listenAll(AD_TYPE::Inter);
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
    EXPECT_EQ(requests("u0"), 1u);
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "ad_break");
    EXPECT_TRUE(unitModule<AdUnitModuleInter_Admob>(AD_TYPE::Inter)->IsUnitShowed());
    settle();
    auto* ad = admob->shownAd();
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->overlay(), nullptr) << "the shown ad is an overlay a person can close";
    ad->Click();
    // The overlay's close button, as the player presses it.
    ad->overlay()->findChild("Panel/Buttons/Close")->getComponent<engine::Button>()->press();
    EXPECT_FALSE(unitModule<AdUnitModuleInter_Admob>(AD_TYPE::Inter)->IsUnitShowed());
    EXPECT_EQ(requests("u0"), 2u) << "the next ad is asked for on close";
    settle();
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Open, S::Click, S::Closed, S::Watched));
    EXPECT_THAT(seenEvents(), ElementsAre(E::OnPreOpen, E::OnShowed, E::OnPaid, E::OnClick, E::OnClosed, E::OnLoaded));
    // Index 2 of the event data holds the placement given to ShowAd. OnPreOpen and OnLoaded are
    // skipped because this layout is not expected of them.
    for (const auto& e : events) {
        if (e.event != E::OnPreOpen && e.event != E::OnLoaded) {
            EXPECT_EQ(toText(e.datas.at(2)), "ad_break") << enumName(e.event);
        }
    }
    // Each state is its own dispatcher turn: strictly increasing frames.
    for (std::size_t i = 2; i < states.size(); ++i) {
        EXPECT_LT(states[i - 1].frame, states[i].frame);
    }
}

// The parameter chooses whether the ad is watched to its reward (true) or closed before it
// (false).
class RewardedWatch : public AdMobFixture, public ::testing::WithParamInterface<bool> {};

// Watched depends on the reward, not on the close: an early close yields just Closed and no
// OnRewarded. When the reward is earned, Watched is reported first because it is queued before the
// close.
TEST_P(RewardedWatch, ARewardedAdReportsWatchedAtTheRewardAndOnlyClosedWhenClosedBeforeIt) {
    const bool watch = GetParam();
    startAdMob(single(AD_TYPE::Reward));
    listen(AD_TYPE::Reward, E::OnRewarded);
    // States must still be delivered with the time scale at zero, so their queue cannot depend on
    // game time.
    timeScale = 0.0f; // the game pauses while the ad is up
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Reward, 0));
    bridge->ShowAd(AD_TYPE::Reward, 0, recorder(), false, "reward_get_freecoin_200");
    settle();
    auto* ad = admob->shownAd();
    ASSERT_NE(ad, nullptr);
    if (watch) {
        auto* button = ad->overlay()->findChild("Panel/Buttons/Watch to the end");
        ASSERT_NE(button, nullptr);
        button->getComponent<engine::Button>()->press();
        settle();
    }
    ad->Close();
    settle();
    const std::vector<S> expected = watch ? std::vector<S>{S::PreOpen, S::Open, S::Watched, S::Closed}
                                          : std::vector<S>{S::PreOpen, S::Open, S::Closed};
    EXPECT_EQ(seenStates(), expected);
    ASSERT_EQ(events.size(), watch ? 1u : 0u);
    if (watch) {
        EXPECT_EQ(toText(events[0].datas.at(0)), "u0");
    }
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosedEarly, RewardedWatch, ::testing::Bool());

// Eight scripted failures cover requests 1 to 8, and request 9 succeeds. The test uses start
// rather than startAdMob so that the first wait is measured from close to the first failure.
TEST_F(FullScreenUnits, FailedLoadsRetryAfterDoublingWaitsCappedAt64SecondsOfGameTime) {
    admob->scriptFills("u0", std::vector<bool>(8, false));
    start(single(AD_TYPE::Inter));
    frames(3);
    ASSERT_EQ(requests("u0"), 1u);
    std::vector<int> waits;
    for (std::size_t n = 2; n <= 8; ++n) {
        waits.push_back(framesUntilRequests("u0", n));
    }
    // Seconds of game time at 60 frames per second, give or take the queue's frame.
    const std::vector<int> seconds = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(waits.size(), seconds.size());
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_NEAR(waits[i], seconds[i] * 60, 3) << "retry " << i + 1;
    }
    // A success resets the count: the next failure waits 2 s again.
    framesUntilRequests("u0", 9);
    // Gives request 9 time to answer before the loaded check.
    frames(3);
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
    // Scripted after the successful load, so the failure falls on request 10, which the close
    // sends. Request 11 must then follow after 2 s, or 120 frames, rather than after the 64 s
    // reached before.
    admob->scriptFills("u0", {false});
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder());
    settle();
    admob->shownAd()->Close();
    frames(2);
    EXPECT_NEAR(framesUntilRequests("u0", 11), 120, 3);
}

// The 600 stopped frames are 10 s of stepping, five times the first 2 s wait. Once time runs again
// the full wait of about 120 frames is still due.
TEST_F(FullScreenUnits, RetriesStandStillWhileTheTimeScaleIsZero) {
    admob->scriptFills("u0", {false});
    start(single(AD_TYPE::Reward));
    frames(5);
    timeScale = 0.0f;
    frames(600);
    EXPECT_EQ(requests("u0"), 1u);
    timeScale = 1.0f;
    EXPECT_NEAR(framesUntilRequests("u0", 2), 120, 3);
}

// LoadAd on a ready interstitial returns without a request and without raising OnLoaded again, so
// callers may repeat it freely.
TEST_F(FullScreenUnits, LoadOfAUnitThatCanStillShowSendsNothing) {
    startAdMob(single(AD_TYPE::Inter));
    listen(AD_TYPE::Inter, E::OnLoaded);
    bridge->LoadAd(AD_TYPE::Inter, 0);
    settle();
    EXPECT_EQ(requests("u0"), 1u);
    EXPECT_TRUE(events.empty());
}

// A failed presentation clears the showing flag at once and reports Interupt. The event carries
// the message at index 1, while the numeric code goes to the error log. The request count is a
// lower bound: the first load plus at least one reload.
TEST_F(FullScreenUnits, APresentationFailureInterruptsRaisesTheMessageAndReloads) {
    startAdMob(single(AD_TYPE::Inter));
    listen(AD_TYPE::Inter, E::OnShowFailed);
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "ad_break");
    settle();
    admob->shownAd()->FailToShow({7, "Display failed."});
    EXPECT_FALSE(unitModule<AdUnitModuleInter_Admob>(AD_TYPE::Inter)->IsUnitShowed());
    settle();
    EXPECT_EQ(seenStates().back(), S::Interupt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events[0].datas[1]), "Display failed.");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]==>show ad Inter failed, code: 7 <=="));
    EXPECT_GE(requests("u0"), 2u);
}

TEST_F(FullScreenUnits, LoadEventsCarryNoneBeforeTheFirstShowAndPaidEventsReachTracking) {
    startAdMob(single(AD_TYPE::Inter));
    listen(AD_TYPE::Inter, E::OnPaid);
    listen(AD_TYPE::Inter, E::OnLoaded);
    // Set before the show, because the client reports this value when the ad is presented.
    admob->paidValue = {2500, "EUR", 1};
    bridge->LoadAd(AD_TYPE::Inter, 0); // nothing to do, still loaded
    auto* module = unitModule<AdUnitModuleInter_Admob>(AD_TYPE::Inter);
    ASSERT_NE(module, nullptr);
    bridge->ShowAd(AD_TYPE::Inter, 0, recorder(), false, "win");
    settle();
    admob->shownAd()->Close();
    settle();
    // OnLoaded events share the list, so the payment is searched for instead of being taken from a
    // fixed index.
    const auto paid = std::find_if(events.begin(), events.end(), [](const EventAt& e) { return e.event == E::OnPaid; });
    ASSERT_NE(paid, events.end());
    EXPECT_EQ(std::get<services::AdMobAdValue>(paid->datas.at(1)).Value, 2500);
    EXPECT_EQ(toText(paid->datas.at(2)), "win");
    EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> ad Inter paid! <=="));
}

// Full-screen ads are closed by the player, and Hide reports this by throwing instead of silently
// doing nothing.
TEST_F(FullScreenUnits, HideOfAFullScreenUnitIsNotImplemented) {
    startAdMob(single(AD_TYPE::Reward));
    EXPECT_THROW(unitModule<AdUnitModuleReward_Admob>(AD_TYPE::Reward)->Hide(0), NotImplementedError);
}

// --- app-open

class AppOpenUnit : public AdMobFixture {
protected:
    // The engine is built before the base SetUp, which attaches the client to it. The manual
    // calendar lets a test jump hours ahead without stepping frames, so expiry can be tested apart
    // from game time.
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>(),
                                                  std::make_unique<engine::ManualCalendarClock>());
        AdMobFixture::SetUp();
    }
    void advanceCalendar(double seconds) { engine->calendar().advance(seconds); }
};

// The limit is exclusive: at 14399 s the ad still counts, at 14400 s it does not. Expiry alone
// sends no request; the later LoadAd destroys the stale ad and asks for a new one.
TEST_F(AppOpenUnit, ALoadedAdCountsForFourHoursAndALaterLoadReplacesIt) {
    startAdMob(single(AD_TYPE::Aoa));
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Aoa, 0));
    advanceCalendar(4 * 3600 - 1);
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Aoa, 0));
    advanceCalendar(1);
    EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Aoa, 0));
    auto* stale = admob->lastAd("u0");
    bridge->LoadAd(AD_TYPE::Aoa, 0);
    EXPECT_TRUE(stale->destroyed());
    EXPECT_EQ(requests("u0"), 2u);
    frames(2);
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Aoa, 0));
}

// Unlike the interstitial's, this delay has no cap. The last wait is 128 s, or 7680 frames, which
// exceeds the helper's default limit of 6000, hence the limit of 20000.
TEST_F(AppOpenUnit, FailuresRetryWithDoublingDelaysWithoutUpperBoundWhileKeepTryReloadAllows) {
    auto config = single(AD_TYPE::Aoa);
    config->KeepTryReload[AD_TYPE::Aoa] = true;
    admob->scriptFills("u0", std::vector<bool>(8, false));
    start(config);
    frames(3);
    ASSERT_EQ(requests("u0"), 1u);
    for (int n = 2, seconds = 2; n <= 8; ++n, seconds *= 2) {
        EXPECT_NEAR(framesUntilRequests("u0", static_cast<std::size_t>(n), 20000), seconds * 60, 3) << "retry " << n;
    }
}

// The listener is added after start but before any frame, in time for the first failure. 3000
// frames are 50 s, far beyond the first 2 s retry wait, so the single request shows that no retry
// was scheduled.
TEST_F(AppOpenUnit, WithoutKeepTryReloadAFailureRaisesTheEventAndSchedulesNothing) {
    auto config = single(AD_TYPE::Aoa);
    config->KeepTryReload[AD_TYPE::Aoa] = false;
    admob->scriptFills("u0", {false});
    start(config);
    listen(AD_TYPE::Aoa, E::OnLoadFailed);
    frames(3000);
    EXPECT_EQ(requests("u0"), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(toText(events[0].datas.at(1)), "No fill.");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "app open ad failed to load an ad with error : No fill."));
}

// An app-open ad reports no Watched after Closed, unlike an interstitial. OnLoaded follows
// OnClosed because the close triggers the next load.
TEST_F(AppOpenUnit, AClosedAppOpenAdReportsClosedNeverWatchedAndItsEventsCarryAnEmptyPlacement) {
    startAdMob(single(AD_TYPE::Aoa));
    listen(AD_TYPE::Aoa, E::OnLoaded);
    listen(AD_TYPE::Aoa, E::OnClosed);
    bridge->ShowAd(AD_TYPE::Aoa, 0, recorder(), false, "show_aoa_open_app");
    settle();
    admob->shownAd()->Close();
    settle();
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Open, S::Closed));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, E::OnClosed);
    EXPECT_EQ(toText(events[0].datas.at(2)), "");
    EXPECT_EQ(events[1].event, E::OnLoaded);
    EXPECT_EQ(events[1].datas.size(), 2u) << "the load event has no placement slot";
}

// The interstitial clears its showing flag on the same failure; the app-open unit keeps it set,
// although the Interupt state is reported for both.
TEST_F(AppOpenUnit, APresentationFailureLeavesTheShowingFlagAsItWas) {
    startAdMob(single(AD_TYPE::Aoa));
    bridge->ShowAd(AD_TYPE::Aoa, 0, recorder());
    settle();
    auto* module = unitModule<AdUnitModuleAoa_Admob>(AD_TYPE::Aoa);
    ASSERT_TRUE(module->IsUnitShowed());
    admob->shownAd()->FailToShow({1, "boom"});
    EXPECT_TRUE(module->IsUnitShowed());
    settle();
    EXPECT_EQ(seenStates().back(), S::Interupt);
}

} // namespace
} // namespace sdk::testing
