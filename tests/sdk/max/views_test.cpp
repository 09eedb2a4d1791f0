/*
 * Drives the MAX banner and medium-rectangle units through a simulated MAX client and reads the
 * resulting views back from it. A test prepares the config, starts the kit, calls a unit directly
 * or through the bridge, and then steps frames, sixty to a second. Results come from three places:
 * the client's view records and load counts, the states gathered by the recorder passed to Show,
 * and the events gathered by listen. Config values and scripted loads meant for the first load
 * have to be in place before the kit starts.
 */
#include "sdk/max/max_fixture.h"
#include "sdk/max/max_view_units.h"

namespace sdk::testing {
namespace {

using S = AdUnitState;
using E = AdUnitEvent;
using V = services::MaxViewFormat;
using ::testing::ElementsAreArray;

// Both helpers look the view up again at each call, so a check made after a reload reads the
// client's current record. They dereference the result unchecked and therefore need a view that
// was already created under that id.
class MaxViews : public MaxFixture {
protected:
    const services::SimMaxClient::View& banner() { return *max->view(V::Banner, "max-Banner"); }
    const services::SimMaxClient::View& mrec() { return *max->view(V::MRec, "max-MRecs"); }
};

// The steps share one unit and build on each other, so their order matters. Each step acts, lets a
// refresh pass, and then checks visibility, which proves that a reload does not undo the last Show
// or Hide.
TEST_F(MaxViews, ABannerKeepsWhatItWasToldAcrossReloadsAndNoAdsModeHidesEveryLoad) {
    struct Step {
        const char* what;
        std::function<void(AdUnitModule&)> act;
        bool visible;
    };
    max->setAutoRefreshSeconds(1.0);
    auto config = maxUnits();
    config->BannerDefaultShow = false;
    startMax(config);
    AdUnitModule& unit = *maxUnit(AD_TYPE::Banner);
    // The last step sets the flag without calling Hide. The banner is visible at that point, so
    // its disappearance has to come from the load that follows.
    const Step steps[] = {
        {"loaded, not shown by default", [](AdUnitModule&) {}, false},
        {"shown", [this](AdUnitModule& u) { u.Show(0, recorder(), "p"); }, true},
        {"hidden", [](AdUnitModule& u) { u.Hide(0); }, false},
        {"shown again", [this](AdUnitModule& u) { u.Show(0, recorder(), "p"); }, true},
        {"no-ads mode", [this](AdUnitModule&) { data->NO_ADS = true; }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(unit);
        // Counted after the step has acted, so a load caused by the step itself cannot pass for
        // the automatic refresh. 70 frames leave 10 to spare over the one-second interval.
        const int loads = max->loadsAsked("max-Banner");
        frames(70); // one automatic refresh
        EXPECT_GT(max->loadsAsked("max-Banner"), loads);
        EXPECT_EQ(banner().visible, step.visible);
    }
}

// The provider's value is changed through the captured local while the banner runs. Zero leaves
// the automatic refresh alone; 30 makes the next refresh switch it off, and from then on loads
// follow the 30-second period.
TEST_F(MaxViews, ABannerCappingProviderTurnsAutomaticRefreshIntoTimedReloads) {
    max->setAutoRefreshSeconds(5.0);
    startMax();
    float seconds = 0.0f;
    bridge->SetCappingTime([&seconds] { return seconds; }, AD_TYPE::Banner, true, 0);
    // Six seconds exceed the five-second interval, so at least one refresh happens while the
    // provider returns 0.
    frames(6 * 60);
    EXPECT_TRUE(banner().autoRefresh) << "a provider returning 0 leaves MAX's refresh on";
    seconds = 30.0f;
    // The next automatic refresh hands over to the provider.
    for (int i = 0; i < 6 * 60 && banner().autoRefresh; ++i) {
        frame();
    }
    ASSERT_FALSE(banner().autoRefresh);
    const int loads = max->loadsAsked("max-Banner");
    // 29 seconds fall short of the 30 asked for and must bring no load. Two more make 31, past the
    // limit, and must bring exactly one.
    frames(29 * 60);
    EXPECT_EQ(max->loadsAsked("max-Banner"), loads);
    frames(2 * 60);
    EXPECT_EQ(max->loadsAsked("max-Banner"), loads + 1);
    EXPECT_FALSE(banner().autoRefresh) << "stopped again after the timed reload";
}

// Here the provider returns 0, which leaves a running banner's refresh on, yet its mere presence
// at creation time starts the new banner with refresh off.
TEST_F(MaxViews, ABannerCreatedWhileBannerProvidersExistStartsWithoutAutomaticRefresh) {
    startMax();
    bridge->SetCappingTime([] { return 0.0f; }, AD_TYPE::Banner, true, 0);
    auto* banner = dynamic_cast<AdUnitModuleBanner_Max*>(maxUnit(AD_TYPE::Banner));
    ASSERT_NE(banner, nullptr);
    // startMax ran before the provider was registered, so creation is run again by hand with the
    // provider in place.
    banner->CreateBanner(0);
    EXPECT_FALSE(this->banner().autoRefresh);
}

// A provider registered empty counts as none: the views load, show and keep MAX's refresh.
TEST_F(MaxViews, AnEmptyCappingProviderIsNotCalled) {
    max->setAutoRefreshSeconds(1.0);
    auto config = maxUnits();
    config->MrecsDefaultShow = true;
    startMax(config);
    bridge->SetCappingTime({}, AD_TYPE::Banner, true, 0);
    bridge->SetCappingTime({}, AD_TYPE::MRecs, true, 0);
    AdUnitModule& rectangle = *maxUnit(AD_TYPE::MRecs);
    // The capture starts before the shows and the refresh, so an exception logged on any of those
    // paths is counted at the end.
    engine::LogCapture logs;
    rectangle.Show(0, recorder(), "p");
    rectangle.Hide(0);
    rectangle.Show(0, recorder(), "p");
    const int loads = max->loadsAsked("max-Banner");
    frames(70);
    settle();
    EXPECT_GT(max->loadsAsked("max-Banner"), loads);
    EXPECT_TRUE(banner().autoRefresh);
    EXPECT_TRUE(mrec().visible);
    EXPECT_EQ(logs.count(engine::LogLevel::Exception), 0u);
}

// Size.x acts as a divisor of the screen width: 360 / 2 gives 180 points. At 100 the quotient
// would be 3.6 and at 0 there is none; both leave widthDp empty.
TEST_F(MaxViews, ABannerIsCreatedAtItsPositionWithAClearBackgroundAndAnAdaptiveWidth) {
    struct Case {
        float sizeX;
        std::optional<float> widthDp;
    };
    // 1080 pixels at MAX's density 3 are 360 points.
    const Case cases[] = {{1.0f, 360.0f}, {2.0f, 180.0f}, {100.0f, std::nullopt}, {0.0f, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeX);
        auto config = maxUnits();
        config->IsAdptiveBanner = true;
        config->BannerPosition = BannerPosition::BottomCenter;
        config->adUnits[AD_TYPE::Banner].AdUnitDatas[0].Size = {c.sizeX, 1.0f};
        // Position, width and background are given at creation, so the kit is restarted with a new
        // config for each case.
        stop();
        start(config);
        settle();
        EXPECT_EQ(banner().widthDp, c.widthDp);
        EXPECT_EQ(banner().position, services::MaxAdPosition::BottomCenter);
        EXPECT_EQ(banner().background, (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
    }
}

TEST_F(MaxViews, ABannerClickSendsTheRevenueCheckAndAnMrecClickDoesNot) {
    auto config = maxUnits();
    config->BannerDefaultShow = true;
    config->MrecsDefaultShow = true;
    startMax(config);
    listen(AD_TYPE::Banner, E::OnClick);
    listen(AD_TYPE::MRecs, E::OnClick);
    max->clickView(V::Banner, "max-Banner");
    settle();
    EXPECT_THAT(analyticsNames(), ::testing::Contains("CHECK_REV"));
    EXPECT_EQ(events.size(), 1u);
    // The banner's CHECK_REV must be dropped here, or the negative check below would find it. The
    // events are not cleared, which is why their count goes from 1 to 2.
    analytics->clear();
    max->clickView(V::MRec, "max-MRecs");
    settle();
    EXPECT_THAT(analyticsNames(), ::testing::Not(::testing::Contains("CHECK_REV")));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MaxViews, AVisibleViewsImpressionIsPaidAndSentInTheMaxForm) {
    auto config = maxUnits();
    config->BannerDefaultShow = true;
    start(config);
    // Attached before the loop steps any frames, so the paid event of the first impression is not
    // missed. The loop then waits at most 30 frames for the Firebase fetch to finish.
    listen(AD_TYPE::Banner, E::OnPaid);
    for (int i = 0; i < 30 && !FireBaseBridge::Instant().isFetchDOne(); ++i) {
        frame();
    }
    settle();
    ASSERT_EQ(events.size(), 1u);
    // The checks go by index: the ad info is the event's second value, the format is the first
    // parameter of ad_revenue_sdk, and the unit id is the third of CHECK_REV. Reordering
    // parameters breaks them.
    EXPECT_EQ(std::get<services::MaxAdInfo>(events[0].datas.at(1)).AdFormat, "BANNER");
    EXPECT_EQ(std::get<std::string>(named("ad_revenue_sdk").parameters.at(0).value), "BANNER");
    EXPECT_EQ(std::get<std::string>(named("CHECK_REV").parameters.at(2).value), "max-Banner");
}

TEST_F(MaxViews, AnMrecAtACustomPositionIsCreatedWithItsCentreThere) {
    // The position is a percentage of the screen and the result is the view's top left corner. 480
    // dpi is 3 pixels per dp, so the screen is 360 x 640 dp and its middle 180, 320. Taking off
    // half of a 300 x 250 rectangle gives 30, 195.
    const PointDp p = mrecPointFor({50.0f, 50.0f}, 1080, 1920, 480.0f);
    EXPECT_FLOAT_EQ(p.x, 30.0f);
    EXPECT_FLOAT_EQ(p.y, 195.0f);
    // The density has to be set and the environment installed before the kit starts, because the
    // point is worked out when the view is created.
    env.device->setDpi(480.0f);
    KitEnvironment::install(env);
    auto config = maxUnits();
    config->MrecsPosition = BannerPosition::Custom;
    config->adUnits[AD_TYPE::MRecs].AdUnitDatas[0].Position = {50.0f, 50.0f};
    startMax(config);
    ASSERT_TRUE(mrec().pointDp.has_value());
    EXPECT_FLOAT_EQ(mrec().pointDp->first, 30.0f);
    EXPECT_FLOAT_EQ(mrec().pointDp->second, 195.0f);
}

// Four failures are scripted: the load made by startMax uses the first, and three retries use the
// rest. The fourth retry fills, which makes five loads and five created views.
TEST_F(MaxViews, AFailingMrecLoadIsRetriedAfterTwoSecondsEveryTime) {
    max->scriptLoads("max-MRecs", {false, false, false, false});
    startMax();
    std::vector<int> loadFrames;
    // The baseline leaves out the load already made by startMax, so loadFrames holds retries
    // alone.
    int loads = max->loadsAsked("max-MRecs");
    for (int i = 0; i < 60 * 10; ++i) {
        frame();
        if (max->loadsAsked("max-MRecs") != loads) {
            loads = max->loadsAsked("max-MRecs");
            loadFrames.push_back(frameNo);
        }
    }
    ASSERT_EQ(loadFrames.size(), 4u) << "three retries of failures, the fourth retry fills";
    for (std::size_t i = 1; i < loadFrames.size(); ++i) {
        // The gap must stay between 120 and 124 frames for each pair, so a delay that grew with
        // repeated failures would break the upper bound.
        EXPECT_GE(loadFrames[i] - loadFrames[i - 1], 2 * 60);
        EXPECT_LE(loadFrames[i] - loadFrames[i - 1], 2 * 60 + 4);
    }
    EXPECT_EQ(mrec().created, 5) << "a new view at every load";
    EXPECT_TRUE(maxUnit(AD_TYPE::MRecs)->IsLoaded(0));
    EXPECT_TRUE(states.empty()) << "a hidden rectangle reports nothing";
}

// The first Open answers Show. Each of the two failing loads reports an interruption, and the load
// that fills reports Open again to the same recorder.
TEST_F(MaxViews, AShownMrecWhoseReloadFailsInterruptsAndReloadsAtOnceUntilItShowsAgain) {
    auto config = maxUnits();
    config->MrecsDefaultShow = true;
    startMax(config);
    AdUnitModule& unit = *maxUnit(AD_TYPE::MRecs);
    unit.Show(0, recorder(), "p");
    max->scriptLoads("max-MRecs", {false, false});
    unit.Load(0);
    // Half a second is well under the two-second retry delay of a hidden rectangle, so the whole
    // sequence fits only if the reloads follow at once.
    frames(30);
    EXPECT_THAT(seen(), ElementsAreArray({S::Open, S::Interupt, S::Interupt, S::Open}));
    EXPECT_TRUE(mrec().visible);
}

// The early Show is answered None but not forgotten: when the retry after two seconds fills, the
// rectangle appears without a second call.
TEST_F(MaxViews, AnMrecShownBeforeItLoadedIsAnsweredNoneAndShowsItselfOnceALoadSucceeds) {
    max->scriptLoads("max-MRecs", {false});
    startMax();
    AdUnitModule& unit = *maxUnit(AD_TYPE::MRecs);
    listen(AD_TYPE::MRecs, E::OnShowed);
    unit.Show(0, recorder(), "p");
    settle();
    EXPECT_THAT(seen(), ElementsAreArray({S::None}));
    frames(3 * 60);
    settle();
    EXPECT_TRUE(mrec().visible);
    EXPECT_TRUE(unit.IsLoaded(0));
    EXPECT_EQ(events.size(), 1u) << "OnShowed once the retry loaded";
}

TEST_F(MaxViews, AHiddenMrecStaysHiddenWhenItLoadsAndShowsWithOpenWhenAsked) {
    startMax();
    AdUnitModule& unit = *maxUnit(AD_TYPE::MRecs);
    listen(AD_TYPE::MRecs, E::OnShowed);
    EXPECT_FALSE(mrec().visible);
    EXPECT_TRUE(unit.IsLoaded(0));
    EXPECT_TRUE(mrec().autoRefresh) << "no providers for medium rectangles in this game";
    // Going through the bridge adds PreOpen ahead of Open; a direct call to the unit's Show
    // reports Open alone.
    bridge->ShowAd(AD_TYPE::MRecs, 0, recorder(), false, "home");
    settle();
    EXPECT_TRUE(mrec().visible);
    EXPECT_THAT(seen(), ElementsAreArray({S::PreOpen, S::Open}));
    ASSERT_EQ(events.size(), 1u);
    // OnShowed carries no ad info for a rectangle, so its second value is empty, unlike the one of
    // a paid event.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[0].datas.at(1)));
    bridge->HideAd(AD_TYPE::MRecs, 0);
    EXPECT_FALSE(mrec().visible);
}

TEST_F(MaxViews, MrecExpandAndCollapseAreOnlyLogged) {
    auto config = maxUnits();
    config->MrecsDefaultShow = true;
    startMax(config);
    // The first toggle expands and the second collapses, giving one log line each. The empty
    // dispatcher queue shows that neither of them scheduled an event.
    max->toggleExpanded(V::MRec, "max-MRecs");
    max->toggleExpanded(V::MRec, "max-MRecs");
    EXPECT_TRUE(log.contains(" [Orvyn3rdLib] ==> MRecs ad expanded! <=="));
    EXPECT_TRUE(log.contains(" [Orvyn3rdLib] ==> MRecs ad collapse! <=="));
    EXPECT_EQ(dispatcher->pendingJobs(), 0u);
}

} // namespace
} // namespace sdk::testing
