/*
 * Checks native ads, whose content is drawn by scene objects, and native overlays, which the
 * client renders itself. Native tests show an ad under a holder object and inspect the view built
 * there: its texts, images, registered parts, parent and lifetime. Overlay tests use the same
 * ShowAd and recorder path as the other formats and read size and position from the simulated ad.
 * Both groups also count frames between requests to check retries or refreshes. Native content is
 * set up before the kit starts, so that the first load already carries it.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "sdk/admob/admob_fixture.h"
#include "sdk/admob/admob_native_units.h"
#include "sdk/native/ad_native_object.h"
#include "sdk/native/destroy_listener.h"
#include "sdk/native/native_ad_objects_ctrl.h"
#include "sdk/native/native_widgets.h"

namespace sdk::testing {
namespace {

using ::testing::ElementsAre;
using E = AdUnitEvent;
using S = AdUnitState;

class NativeUnits : public AdMobFixture {
protected:
    AdUnitModuleNative_Admob* native() { return unitModule<AdUnitModuleNative_Admob>(AD_TYPE::Native); }
    // Creates the holder on first use and returns the same object afterwards. A test that destroys
    // it must reset holder_ to null, or the next call would return a dangling reference.
    engine::GameObject& holder() {
        if (!holder_) {
            holder_ = &engine->createObject("Holder");
            holder_->addComponent<engine::RectTransform>();
        }
        return *holder_;
    }
    // Shows unit 0 under the holder and returns the view found there, or null when no view was
    // attached.
    AdNativeObject_UI* showNative() {
        bridge->ShowAd(holder(), 0, -1, "unknow", 0, 0, 1, 1);
        return holder().getComponentInChildren<AdNativeObject_UI>();
    }
    engine::GameObject* holder_ = nullptr;
};

// The view is attached within the ShowAd call, so its layout and texts are read before settling;
// the events need the queue and are read after it. The show also leaves one DestroyListener on the
// holder and records the view under unit 0.
TEST_F(NativeUnits, AShownNativeViewSitsUnderTheHolderStretchedAndRaisesItsShowEvents) {
    startAdMob(single(AD_TYPE::Native));
    listen(AD_TYPE::Native, E::OnPreOpen);
    listen(AD_TYPE::Native, E::OnShowed);
    ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Native, 0));
    auto* view = showNative();
    ASSERT_NE(view, nullptr);
    const auto* rect = view->gameObject().getComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(view->headLine->text, "SIM AdMob native");
    EXPECT_EQ(view->callToAction->text, "Install");
    settle();
    // The unit's OnPreOpen and OnShowed, then the network module's OnPreOpen for the show it handed over.
    EXPECT_THAT(seenEvents(), ElementsAre(E::OnPreOpen, E::OnShowed, E::OnPreOpen));
    EXPECT_EQ(toText(events[1].datas.at(0)), "u0");
    EXPECT_EQ(view->gameObject().parent(), &holder());
    EXPECT_EQ(holder().getComponents<DestroyListener>().size(), 1u);
    EXPECT_EQ(bridge->getNativeObject()->at(0).at(0).get(), view);
}

// Two different reasons keep a part unregistered. Call to action, price and ad choices are missing
// from the ad, so their objects are switched off; body is present but the client refuses its
// registration, which is logged as an error.
TEST_F(NativeUnits, OnlyThePartsTheAdHasAreFilledAndRegistered) {
    admob->nativeContent.callToAction.reset();
    admob->nativeContent.price.reset();
    admob->nativeContent.adChoices.reset();
    admob->nativeContent.refusedRegistrations = {"body"};
    admob->nativeContent.images = {{1200, 627, {}, "a"}, {627, 1200, {}, "b"}, {100, 100, {}, "c"}};
    startAdMob(single(AD_TYPE::Native));
    auto* view = showNative();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->callToAction->gameObject().activeSelf());
    EXPECT_FALSE(view->price->gameObject().activeSelf());
    EXPECT_FALSE(view->adChoice->gameObject().activeSelf());
    const auto& registered = admob->lastNativeAd()->registered();
    EXPECT_EQ(registered.count("cta"), 0u);
    EXPECT_EQ(registered.count("price"), 0u);
    EXPECT_EQ(registered.count("adchoices"), 0u);
    EXPECT_EQ(registered.count("body"), 0u);
    EXPECT_EQ(registered.at("headline").size(), 1u);
    EXPECT_EQ(registered.at("store").size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib]===> Native Ad register body text error!<===="));
    // Three textures on a template with one holder: two new holders, three registered image objects.
    ASSERT_EQ(registered.at("image").size(), 3u);
    engine::GameObject* backgrounds = view->adBGManager();
    ASSERT_EQ(backgrounds->childCount(), 3u);
    // Each background takes the width-to-height ratio of its own texture, in order: 1200 / 627 is
    // about 1.914, 627 / 1200 is 0.5225 and 100 / 100 is 1.
    const float ratios[] = {1200.0f / 627.0f, 627.0f / 1200.0f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* fitter = backgrounds->child(i).getComponent<AspectRatioFitter>();
        EXPECT_NEAR(fitter->aspectRatio, ratios[i], 1e-4) << i;
    }
    EXPECT_NEAR(ratios[0], 1.914f, 1e-3);
    EXPECT_NEAR(ratios[1], 0.5225f, 1e-4);
}

// The view belongs to the loaded ad, not to the show: a second show returns the same view but adds
// another DestroyListener to the holder.
TEST_F(NativeUnits, ShowingTheSameAdTwiceReusesTheViewAndDestroyingTheHolderParksIt) {
    startAdMob(single(AD_TYPE::Native));
    auto* first = showNative();
    auto* second = showNative();
    EXPECT_EQ(first, second);
    EXPECT_EQ(holder().getComponents<DestroyListener>().size(), 2u);
    auto* module = native();
    // The view is still read after its holder is gone, so it must have been moved out before the
    // holder's children were destroyed. It is parked under the module, far off screen at x =
    // -10000.
    engine->destroy(holder());
    holder_ = nullptr;
    frame();
    EXPECT_EQ(first->gameObject().parent(), &module->gameObject()) << "hidden: back under the module";
    EXPECT_FLOAT_EQ(first->transform().position().x, -10000.0f);
}

// With a 30 s provider the show starts the refresh, so request 2 is due after about 1800 frames.
// The next show must then build a view for the new ad instead of reusing the old one.
TEST_F(NativeUnits, ANewAdAfterARefreshBuildsANewView) {
    startAdMob(single(AD_TYPE::Native));
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Native, true, 0);
    auto* first = showNative();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(framesUntilRequests("u0", 2), 30 * 60, 3);
    frames(2);
    // A weak reference is taken because the next show destroys the old view, after which the raw
    // pointer may not be used. Comparing addresses would prove little, since memory can be reused.
    engine::Weak<AdNativeObject_UI> old(first);
    auto* next = showNative();
    frame();
    EXPECT_NE(next, nullptr);
    EXPECT_TRUE(old.expired()) << "the view of the old ad is destroyed";
}

// Hiding after 1 s cancels the 30 s refresh. The 2400 frames that follow are 40 s, enough for it
// to have fired if it were still pending.
TEST_F(NativeUnits, HidingBeforeTheRefreshCancelsIt) {
    startAdMob(single(AD_TYPE::Native));
    bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Native, true, 0);
    showNative();
    frames(60);
    bridge->HideAd(AD_TYPE::Native, 0);
    frames(40 * 60);
    EXPECT_EQ(requests("u0"), 1u);
}

// Native units stop after the third failure, unlike banners and overlays. The 3000 idle frames are
// 50 s, much longer than the 8 s that another doubling would give. Three failures raise two
// OnLoadFailed events, so the event count is not the failure count.
TEST_F(NativeUnits, ThreeFailuresInARowAreRetriedAfterTwoAndFourSecondsThenLeftAlone) {
    admob->scriptFills("u0", {false, false, false});
    start(single(AD_TYPE::Native));
    listen(AD_TYPE::Native, E::OnLoadFailed);
    frames(3);
    EXPECT_NEAR(framesUntilRequests("u0", 2), 120, 3);
    EXPECT_NEAR(framesUntilRequests("u0", 3), 240, 3);
    frames(3000);
    EXPECT_EQ(requests("u0"), 3u);
    settle();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Native, 0));
}

// With isAutoLoad off, starting the kit sends no request for the unit, and it reports not loaded.
TEST_F(NativeUnits, AUnitWithoutAutoLoadStaysEmpty) {
    auto config = single(AD_TYPE::Native);
    config->adUnits[AD_TYPE::Native].AdUnitDatas[0].isAutoLoad = false;
    startAdMob(config);
    EXPECT_EQ(requests("u0"), 0u);
    EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Native, 0));
}

// The component shows its unit by itself when enabled, with no ShowAd from the test. HideAd takes
// the view out of the slot at once, and switching the object off and on brings one back.
TEST_F(NativeUnits, ACtrlShowsItsUnitOnceLoadedAndAgainWhenReEnabled) {
    startAdMob(single(AD_TYPE::Native));
    auto& object = engine->createObject("Slot");
    object.setActive(false); // its settings are in place before it is first enabled
    object.addComponent<engine::RectTransform>();
    object.addComponent<NativeAdObjectsCtrl>().ID = 0;
    object.setActive(true);
    frames(2);
    EXPECT_NE(object.getComponentInChildren<AdNativeObject_UI>(), nullptr);
    bridge->HideAd(AD_TYPE::Native, 0);
    EXPECT_EQ(object.getComponentInChildren<AdNativeObject_UI>(), nullptr);
    object.setActive(false);
    object.setActive(true);
    frames(2);
    EXPECT_NE(object.getComponentInChildren<AdNativeObject_UI>(), nullptr);
}

class OverlayUnit : public AdMobFixture {};

// Eight scripted failures keep requests 1 to 8 unanswered by an ad. The waits between them are 2,
// 4, 8, 16, 32, 64 and 64 s, so the final step shows retries going on at the cap.
TEST_F(OverlayUnit, FailuresWaitDoublingUpTo64SecondsWithoutLimit) {
    admob->scriptFills("u0", std::vector<bool>(8, false));
    start(single(AD_TYPE::NativeOverlay));
    frames(3);
    for (int n = 2, s = 2; n <= 8; ++n, s = std::min(64, s * 2)) {
        EXPECT_NEAR(framesUntilRequests("u0", static_cast<std::size_t>(n)), s * 60, 3) << n;
    }
}

// The overlay takes the full screen width and a quarter of its height: 2340 / 4 = 585. Closing
// destroys it and sends the next request within the same call, so the unit counts as not loaded
// until that request is answered.
TEST_F(OverlayUnit, AShownOverlayIsRenderedAtTheBottomQuarterAndClosingReloadsAtOnce) {
    env.device->setScreenSize(1080, 2340);
    startAdMob(single(AD_TYPE::NativeOverlay));
    listen(AD_TYPE::NativeOverlay, E::OnClosed);
    listen(AD_TYPE::NativeOverlay, E::OnImpression);
    bridge->ShowAd(AD_TYPE::NativeOverlay, 0, recorder());
    auto* ad = admob->lastOverlay("u0");
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->visible());
    EXPECT_EQ(ad->width(), 1080);
    EXPECT_EQ(ad->height(), 585);
    EXPECT_EQ(ad->style().templateId, "medium");
    EXPECT_EQ(ad->position(), services::AdMobAnchor::Bottom);
    frames(2);
    ad->Open();
    EXPECT_EQ(unitModule<AdUnitModuleNativeOverlay_Admob>(AD_TYPE::NativeOverlay)->isShowSuccess(), 0);
    ad->Close();
    EXPECT_EQ(requests("u0"), 2u);
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::NativeOverlay, 0));
    settle();
    // Opening and closing the overlay add no Open or Closed state here; only PreOpen and
    // Impression reach the recorder, while the close is reported as an event.
    EXPECT_THAT(seenStates(), ElementsAre(S::PreOpen, S::Impression));
    EXPECT_THAT(seenEvents(), ElementsAre(E::OnImpression, E::OnClosed));
    // The close event starts with an integer, here 0, where the other formats' close events in
    // these tests start with text.
    EXPECT_EQ(std::get<std::int32_t>(events[1].datas.at(0)), 0);
    EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::NativeOverlay, 0));
}

} // namespace
} // namespace sdk::testing
