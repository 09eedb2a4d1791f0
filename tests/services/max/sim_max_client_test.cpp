/*
 * Exercises the simulated MAX client inside a running engine, where ads are overlays with buttons
 * that automation can click. The fixture turns the client's callbacks into short strings in the
 * order they fire, and the tests compare that list. Time passes only through engine steps, so the
 * frame counts decide whether a load, a scripted play or a refresh has had time to finish.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "services/max/max_client.h"

#include <gmock/gmock.h>

namespace services {
namespace {

using F = MaxFullScreenFormat;

// The simulated client in an engine with its UI, as in the window: what it shows is UI that a click reaches.
class SimMaxWindow : public ::testing::Test {
protected:
    // Attaches the client to the engine and subscribes to the rewarded callbacks alone; the test
    // for views adds its own subscriptions. The connections are kept in the fixture for the whole
    // test.
    void SetUp() override {
        client.attach(engine);
        client.setLoadLatency(0.5);
        subscriptions.push_back(
            client.callbacks(F::Rewarded).onAdLoaded.subscribe([this](const std::string& id, const MaxAdInfo&) {
                seen.push_back("loaded " + id);
            }));
        subscriptions.push_back(
            client.callbacks(F::Rewarded).onAdDisplayed.subscribe([this](const std::string& id, const MaxAdInfo&) {
                seen.push_back("displayed " + id);
            }));
        subscriptions.push_back(
            client.callbacks(F::Rewarded).onAdRevenuePaid.subscribe([this](const std::string&, const MaxAdInfo& info) {
                seen.push_back("paid " + info.AdFormat);
            }));
        subscriptions.push_back(
            client.callbacks(F::Rewarded)
                .onAdReceivedReward.subscribe(
                    [this](const std::string&, const MaxReward&, const MaxAdInfo&) { seen.push_back("reward"); }));
        subscriptions.push_back(
            client.callbacks(F::Rewarded).onAdHidden.subscribe([this](const std::string& id, const MaxAdInfo&) {
                seen.push_back("hidden " + id);
            }));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }

    // The order of these members matters: the UI and the automation are built from the engine, and
    // destruction in reverse order drops the subscriptions first and the engine last.
    engine::Engine engine;
    engine::UiSystem ui{engine};
    engine::UiAutomation automation{engine, ui};
    SimMaxClient client;
    std::vector<std::string> seen;
    std::vector<engine::Connection> subscriptions;
};

TEST_F(SimMaxWindow, APersonEarnsTheRewardAndClosesTheAdOnScreen) {
    client.loadAd(F::Rewarded, "r");
    frames(20);
    EXPECT_TRUE(seen.empty()) << "half a second of latency";
    // Together with the 20 frames before, this makes 35, enough to pass the latency that 20 did
    // not reach.
    frames(15);
    ASSERT_TRUE(client.isAdReady(F::Rewarded, "r"));
    client.showAd(F::Rewarded, "r", "home");
    frames(2);
    ASSERT_TRUE(client.fullScreenOverlay().active());
    EXPECT_FALSE(client.isAdReady(F::Rewarded, "r")) << "a shown ad is used up";
    // The reward has to be earned before the close, which ends the ad and gives the "hidden"
    // entry.
    EXPECT_TRUE(automation.click("Reward"));
    EXPECT_TRUE(automation.click("Close"));
    frames(2);
    EXPECT_THAT(seen, ::testing::ElementsAre("loaded r", "displayed r", "paid REWARDED", "reward", "hidden r"));
    EXPECT_FALSE(client.fullScreenOverlay().isOpen());
    EXPECT_EQ(automation.find("Close"), nullptr);
}

TEST_F(SimMaxWindow, AShowOfAnAdThatIsNotReadyIsOnlyLogged) {
    // No load came first, so the client must neither open an overlay nor fire a callback.
    client.showAd(F::Rewarded, "r", "home");
    frames(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(client.onScreen().has_value());
}

TEST_F(SimMaxWindow, AScriptedPlayerWatchesOrClosesEarlyInRealTime) {
    for (MaxPlay play : {MaxPlay::Watch, MaxPlay::CloseEarly}) {
        seen.clear();
        // The second argument is the delay before the scripted player acts, so no click is needed
        // in this test.
        client.setPlay(play, 0.5);
        client.loadAd(F::Rewarded, "r");
        frames(40);
        client.showAd(F::Rewarded, "r", "p");
        // A game may stop its time while an ad is up. With the scale at 0 the ad can reach
        // "hidden" only if the player counts unscaled time.
        engine.setTimeScale(0.0f);
        frames(120);
        // Restored so that the second round loads under normal time again.
        engine.setTimeScale(1.0f);
        const bool rewarded = std::find(seen.begin(), seen.end(), "reward") != seen.end();
        // Both plays end in "hidden"; the reward is what tells a watched ad from one closed early.
        EXPECT_EQ(rewarded, play == MaxPlay::Watch);
        EXPECT_EQ(seen.back(), "hidden r");
    }
}

TEST_F(SimMaxWindow, ViewsShowAtTheirPositionRefreshAutomaticallyAndExpand) {
    // A separate list, because the fixture's own records only rewarded ads.
    std::vector<std::string> views;
    subscriptions.push_back(
        client.viewCallbacks(MaxViewFormat::MRec).onAdLoaded.subscribe([&views](const std::string&, const MaxAdInfo&) {
            views.push_back("loaded");
        }));
    subscriptions.push_back(
        client.viewCallbacks(MaxViewFormat::MRec)
            .onAdRevenuePaid.subscribe([&views](const std::string&, const MaxAdInfo&) { views.push_back("paid"); }));
    subscriptions.push_back(
        client.viewCallbacks(MaxViewFormat::MRec)
            .onAdExpanded.subscribe([&views](const std::string&, const MaxAdInfo&) { views.push_back("expanded"); }));
    subscriptions.push_back(
        client.viewCallbacks(MaxViewFormat::MRec)
            .onAdCollapsed.subscribe([&views](const std::string&, const MaxAdInfo&) { views.push_back("collapsed"); }));
    client.setAutoRefreshSeconds(2.0);
    client.createMRec("m", MaxAdPosition::BottomCenter);
    client.loadView(MaxViewFormat::MRec, "m");
    // Long enough for the load to finish, which shows that a loaded view does not appear by
    // itself.
    frames(40);
    EXPECT_FALSE(client.viewOverlay(MaxViewFormat::MRec, "m")->active()) << "hidden until shown";
    client.showView(MaxViewFormat::MRec, "m");
    frames(1);
    engine::GameObject* panel = automation.find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(automation.click("Expand"));
    // The same button toggles: the first click expands the view and the second collapses it.
    EXPECT_TRUE(automation.click("Expand"));
    // The wait is longer than the interval of 2 seconds but shorter than two of them, so exactly
    // one further "loaded" and "paid" pair is expected.
    frames(150); // one automatic refresh: a new impression
    EXPECT_THAT(views, ::testing::ElementsAre("loaded", "paid", "expanded", "collapsed", "loaded", "paid"));
    client.stopAutoRefresh(MaxViewFormat::MRec, "m");
    // Twice the previous wait, in which a running refresh would have added entries; the list must
    // stay at six.
    frames(300);
    EXPECT_EQ(views.size(), 6u);
}

TEST_F(SimMaxWindow, TheMediationDebuggerOpensOverTheGameAndClosesByItsButton) {
    client.setSdkKey("secret-key");
    client.showMediationDebugger();
    frames(1);
    ASSERT_TRUE(client.debuggerOpen());
    // The label tells whether a key is set but must not contain the key itself.
    EXPECT_THAT(client.debuggerOverlay().label(), ::testing::HasSubstr("SDK key: set"));
    EXPECT_THAT(client.debuggerOverlay().label(), ::testing::Not(::testing::HasSubstr("secret-key")));
    EXPECT_TRUE(automation.click("Close"));
    EXPECT_FALSE(client.debuggerOpen());
}

} // namespace
} // namespace services
