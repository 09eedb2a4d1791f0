/*
 * Checks how banner, collapsible and medium-rectangle units turn bridge calls into ad requests,
 * view changes, states and events. A test starts the kit with one or two units, calls ShowAd,
 * HideAd or LoadAd on the bridge, then steps frames so that the simulated client can answer.
 * States arrive through the recorder passed to ShowAd, while events are recorded for the format
 * and kind registered with listen. Impressions, clicks, payments and expansion are raised directly
 * on the simulated view. Waits are measured in frames at 60 per second, with a small tolerance.
 */
#include "sdk/admob/admob_banner_units.h"
#include "sdk/admob/admob_fixture.h"
#include "sdk/admob/admob_mrecs_unit.h"

#include <regex>
#include <set>

namespace sdk::testing {
namespace {

using ::testing::ElementsAre;
using E = AdUnitEvent;
using S = AdUnitState;
using A = services::AdMobAnchor;

// Positions without an anchor of their own fall back to Top: CenterLeft, CenterRight, Custom and a
// value outside the enum such as 42. The collapsible name is derived from the converted anchor,
// not from the kit position, so CenterLeft also yields "top".
TEST(BannerPositions, EveryKitPositionMapsToItsAnchorAndCollapsibleName) {
    struct Case {
        BannerPosition position;
        A anchor;
        const char* name;
    };
    const Case cases[] = {{BannerPosition::TopLeft, A::TopLeft, "topleft"},
                          {BannerPosition::TopCenter, A::Top, "top"},
                          {BannerPosition::TopRight, A::TopRight, "topright"},
                          {BannerPosition::Centered, A::Center, "center"},
                          {BannerPosition::CenterLeft, A::Top, "top"},
                          {BannerPosition::CenterRight, A::Top, "top"},
                          {BannerPosition::BottomLeft, A::BottomLeft, "bottomleft"},
                          {BannerPosition::BottomCenter, A::Bottom, "bottom"},
                          {BannerPosition::BottomRight, A::BottomRight, "bottomright"},
                          {BannerPosition::Custom, A::Top, "top"},
                          {static_cast<BannerPosition>(42), A::Top, "top"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertBannerPosition(c.position), c.anchor) << static_cast<int>(c.position);
        EXPECT_EQ(collapsibleName(ConvertBannerPosition(c.position)), c.name);
    }
}

// The position is a percentage of the screen at which the 300x250 rectangle is centred. At 420 dpi
// the scale is 420 / 160 = 2.625, so 1080x2400 pixels become about 411.4x914.3. For {50, 50}, x is
// 205.7 - 150 = 55.7 and y is 457.1 - 125 = 332.1; for {50, 90}, y is 822.9 - 125 = 697.9. The
// fractions are dropped, giving 55, 332 and 697.
TEST(BannerPositions, CustomMediumRectanglePointsFollowTheScreenInDensityIndependentPixels) {
    EXPECT_EQ(customMrecPoint({50, 50}, 1080, 2400, 420), (services::AdMobPoint{55, 332}));
    EXPECT_EQ(customMrecPoint({50, 90}, 1080, 2400, 420), (services::AdMobPoint{55, 697}));
}

class BannerUnits : public AdMobFixture {
protected:
    // Returns the newest view of the unit, or null if none was created. The client's list keeps
    // destroyed views too, so a unit that rebuilds its view has several entries and the last one
    // is current.
    services::SimBannerView* simView(const std::string& unitId) {
        auto views = admob->bannerViews(unitId);
        return views.empty() ? nullptr : views.back();
    }
};

// Runs the kit twice, toggling the default show and the adaptive size together. The ad must load
// in both passes; the flag affects visibility, not loading. Each pass has its own unit id, so
// simView cannot return a view left from the pass before.
TEST_F(BannerUnits, ABannerLoadsAtStartAndShowsOnlyWhenWanted) {
    for (bool defaultShow : {false, true}) {
        const std::string id = defaultShow ? "shown" : "hidden";
        auto config = single(AD_TYPE::Banner, id);
        config->BannerDefaultShow = defaultShow;
        config->IsAdptiveBanner = defaultShow;
        config->BannerPosition = BannerPosition::BottomCenter;
        stop();
        startAdMob(config);
        auto* view = simView(id);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->hasAd());
        EXPECT_EQ(view->visible(), defaultShow);
        EXPECT_EQ(std::get<A>(view->position()), A::Bottom);
        EXPECT_EQ(view->size().adaptive, defaultShow);
        if (!defaultShow) {
            EXPECT_EQ(view->size(), services::AdMobAdSize::banner());
        }
    }
}

// The refresh timer starts from a completed load, so a provider set after the first load has no
// effect until another load finishes. The explicit LoadAd supplies that load, and the hidden state
// must then survive the refresh it leads to.
TEST_F(BannerUnits, ShowAndHideMoveTheViewAndARefreshAfterHideStaysHidden) {
    auto config = single(AD_TYPE::Banner);
    startAdMob(config);
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Banner, true, 0);
    bridge->ShowAd(AD_TYPE::Banner, 0, recorder());
    auto* view = simView("u0");
    EXPECT_TRUE(view->visible());
    // The next completed load schedules the refresh 30 s of game time later.
    bridge->LoadAd(AD_TYPE::Banner, 0);
    frames(3);
    // One request from the start and one from LoadAd: a banner requests again even though it
    // already holds an ad, unlike an interstitial.
    EXPECT_EQ(requests("u0"), 2u);
    bridge->HideAd(AD_TYPE::Banner, 0);
    EXPECT_FALSE(view->visible());
    // 3000 frames are 50 s of real stepping, well past the 30 s period, so a timer running on
    // unscaled time would send the third request here.
    timeScale = 0.0f;
    frames(3000);
    EXPECT_EQ(requests("u0"), 2u) << "the refresh waits in game time";
    timeScale = 1.0f;
    EXPECT_NEAR(framesUntilRequests("u0", 3), 30 * 60, 4);
    frames(2);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(admob->bannerViews("u0").size(), 1u) << "one view per unit for the run";
}

// NO_ADS overrides BannerDefaultShow for visibility alone. The banner is still requested and still
// counts as loaded.
TEST_F(BannerUnits, NoAdsHidesEveryLoadedBannerEvenAWantedOne) {
    auto config = single(AD_TYPE::Banner);
    config->BannerDefaultShow = true;
    config->NO_ADS = true;
    startAdMob(config);
    EXPECT_FALSE(simView("u0")->visible());
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Banner, 0));
}

// Seven scripted failures cover requests 1 to 7. The waits before requests 2 to 8 are 2, 4, 8, 16,
// 32, 64 and 64 s, so the last pass proves that the delay stays at the cap and that retrying goes
// on.
TEST_F(BannerUnits, BannerFailuresRetryWithoutEnd) {
    admob->scriptFills("u0", std::vector<bool>(7, false));
    start(single(AD_TYPE::Banner));
    frames(3);
    for (int n = 2, s = 2; n <= 8; ++n, s = std::min(64, s * 2)) {
        EXPECT_NEAR(framesUntilRequests("u0", static_cast<std::size_t>(n)), s * 60, 3) << n;
    }
}

// A collapsible unit counts as loaded without having requested anything, because the request is
// made by ShowAd itself. Two shows with no frame between them must still give two requests, logged
// synchronously, while both use the same view.
TEST_F(BannerUnits, EachCollapsibleShowSendsAFreshRequestWithItsExtras) {
    auto config = single(AD_TYPE::Collapse);
    config->CollapsePosition = BannerPosition::BottomCenter;
    startAdMob(config);
    EXPECT_EQ(requests("u0"), 0u) << "nothing loads at start";
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Collapse, 0));
    bridge->ShowAd(AD_TYPE::Collapse, 0, recorder());
    bridge->ShowAd(AD_TYPE::Collapse, 0, recorder());
    ASSERT_EQ(admob->requests().size(), 2u);
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (const auto& r : admob->requests()) {
        // BottomCenter converts to the Bottom anchor, whose collapsible name is "bottom".
        EXPECT_EQ(r.request.extras.at("collapsible"), "bottom");
        const std::string id = r.request.extras.at("collapsible_request_id");
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so two entries mean that each request had its own id.
    EXPECT_EQ(ids.size(), 2u);
    frames(2);
    EXPECT_TRUE(simView("u0")->visible());
    EXPECT_EQ(admob->bannerViews("u0").size(), 1u);
}

// Open is tied to the expansion rather than to the load or the impression. The impression is
// raised first here, which is why Watched comes before Open in the expected order.
TEST_F(BannerUnits, ACollapsibleBannerReportsOpenOnExpandWatchedOnImpressionAndClosedOnCollapse) {
    startAdMob(single(AD_TYPE::Collapse));
    listen(AD_TYPE::Collapse, E::OnShowed);
    listen(AD_TYPE::Collapse, E::OnClosed);
    bridge->ShowAd(AD_TYPE::Collapse, 0, recorder());
    frames(2);
    auto* view = simView("u0");
    view->Impression();
    view->Expand();
    view->Collapse();
    settle();
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Watched, S::Open, S::Closed));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, E::OnShowed);
    EXPECT_EQ(events[0].datas.size(), 1u);
    EXPECT_EQ(toText(events[0].datas[0]), "u0");
    EXPECT_EQ(events[1].event, E::OnClosed);
}

// Collapsible units share one pending retry. Unit a fails just after its show and is still waiting
// when b is shown 30 frames later; b's failure then takes over the slot. The following 200 frames
// are long enough for b's retry, giving b two requests and leaving a with one.
TEST_F(BannerUnits, AFailedCollapsibleUnitCancelsThePendingRetryOfAnother) {
    auto config = std::make_shared<QOLT_Data>();
    config->adUnits[AD_TYPE::Collapse].AdUnitDatas = {unit(AD_NETWORK::Admob, "a"), unit(AD_NETWORK::Admob, "b")};
    admob->scriptFills("a", {false});
    admob->scriptFills("b", {false});
    startAdMob(config);
    bridge->ShowAd(AD_TYPE::Collapse, 0, {});
    frames(30);
    bridge->ShowAd(AD_TYPE::Collapse, 1, {});
    frames(200);
    EXPECT_EQ(requests("a"), 1u) << "a's retry was replaced by b's";
    EXPECT_EQ(requests("b"), 2u);
}

// Runs the same payment and click checks on three formats. The event data starts with the unit id,
// and a payment adds the value as its second entry.
TEST_F(BannerUnits, EveryBannerLikeFormatReportsItsPaidImpressionsAndClicks) {
    for (AD_TYPE format : {AD_TYPE::Banner, AD_TYPE::Collapse, AD_TYPE::MRecs}) {
        SCOPED_TRACE(enumName(format));
        // The kit is stopped before the recordings are cleared, so each pass counts just its own
        // two events.
        stop();
        states.clear();
        events.clear();
        startAdMob(single(format));
        listen(format, E::OnPaid);
        listen(format, E::OnClick);
        bridge->ShowAd(format, 0, recorder());
        frames(2);
        auto* view = simView("u0");
        ASSERT_NE(view, nullptr);
        view->Pay({1234, "USD", 1});
        view->Click();
        settle();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].event, E::OnPaid);
        EXPECT_EQ(toText(events[0].datas.at(0)), "u0");
        EXPECT_EQ(std::get<services::AdMobAdValue>(events[0].datas.at(1)).Value, 1234);
        EXPECT_EQ(events[1].event, E::OnClick);
        EXPECT_EQ(toText(events[1].datas.at(0)), "u0");
        EXPECT_EQ(seenStates().back(), S::Click);
        EXPECT_TRUE(log.contains("[Orvyn3rdLib]==> ad " + enumName(format) + " paid! <=="));
        EXPECT_TRUE(log.contains("[Orvyn3rdLib]==>Click ad " + enumName(format) + " success! <=="));
    }
}

class MrecUnit : public AdMobFixture {};

// A refresh replaces the rectangle's view instead of reloading it: the old view is destroyed when
// the next request goes out, and the new one becomes visible without another ShowAd. The refresh
// therefore adds a second Open and a second OnShowed, but no PreOpen, which belongs to the
// bridge's show call.
TEST_F(MrecUnit, AShownRectangleIsReplacedEveryRefreshPeriodAndTheOldViewIsDestroyed) {
    auto config = single(AD_TYPE::MRecs);
    config->MrecsPosition = BannerPosition::BottomCenter;
    startAdMob(config);
    listen(AD_TYPE::MRecs, E::OnShowed);
    bridge->SetCappingTime([] { return 20.0f; }, AD_TYPE::MRecs, true, 0);
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::MRecs, 0));
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder());
    auto* first = admob->bannerViews("u0").back();
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(std::get<A>(first->position()), A::Bottom);
    settle();
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Open));
    EXPECT_NEAR(framesUntilRequests("u0", 2), 20 * 60, 4);
    EXPECT_TRUE(first->IsDestroyed());
    settle();
    auto* second = admob->bannerViews("u0").back();
    EXPECT_TRUE(second->visible());
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Open, S::Open));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_NEAR(framesUntilRequests("u0", 3), 20 * 60, 4) << "the next refresh is scheduled";
}

// Each attempt builds a new view, so three failures and one success leave four entries in the
// list. The earlier three must be destroyed, or each retry would add a live view.
TEST_F(MrecUnit, RetriesDoNotLeaveOldViewsAlive) {
    admob->scriptFills("u0", {false, false, false});
    start(single(AD_TYPE::MRecs));
    frames(3);
    framesUntilRequests("u0", 4);
    frames(2);
    const auto views = admob->bannerViews("u0");
    ASSERT_EQ(views.size(), 4u);
    for (std::size_t i = 0; i + 1 < views.size(); ++i) {
        EXPECT_TRUE(views[i]->IsDestroyed()) << i;
    }
    EXPECT_FALSE(views.back()->IsDestroyed());
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::MRecs, 0));
}

// A show of a rectangle that is already visible adds the bridge's PreOpen and no Open. With a
// period of zero, HideAd sends its request before any frame is stepped, and the view that answers
// must stay hidden.
TEST_F(MrecUnit, HideWithAZeroProviderRequestsAHiddenViewAtOnceAndASecondShowChangesNothing) {
    startAdMob(single(AD_TYPE::MRecs));
    bridge->SetCappingTime([] { return 0.0f; }, AD_TYPE::MRecs, true, 0);
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder());
    settle();
    const auto before = states.size();
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder());
    settle();
    EXPECT_EQ(states.size(), before + 1) << "only the bridge's PreOpen";
    const auto loads = requests("u0");
    bridge->HideAd(AD_TYPE::MRecs, 0);
    EXPECT_EQ(requests("u0"), loads + 1);
    frames(2);
    EXPECT_FALSE(admob->bannerViews("u0").back()->visible());
}

// Screen size and density are set before the kit starts because the point is computed from them.
// {50, 90} gives the same {55, 697} as the direct conversion test above.
TEST_F(MrecUnit, ACustomPositionPlacesTheViewAtItsPoint) {
    env.device->setScreenSize(1080, 2400);
    env.device->setDpi(420);
    auto config = single(AD_TYPE::MRecs);
    config->MrecsPosition = BannerPosition::Custom;
    config->adUnits[AD_TYPE::MRecs].AdUnitDatas[0].Position = {50, 90};
    startAdMob(config);
    bridge->ShowAd(AD_TYPE::MRecs, 0, {});
    EXPECT_EQ(std::get<services::AdMobPoint>(admob->bannerViews("u0").back()->position()),
              (services::AdMobPoint{55, 697}));
}

} // namespace
} // namespace sdk::testing
