/*
 * Passes show, hide and is-loaded calls on to the ad bridge, each with its ad format fixed, and
 * turns ad events into analytics events. The ID goes through unchecked, and results come straight
 * from the bridge. The event handlers build the event name from the format's name and send it
 * through the Firebase bridge, which holds it back while its configuration fetch is still open.
 */
#include "sdk/demo/ad_manager_demo.h"

#include "engine/log/log.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <fmt/format.h>

namespace sdk {

void AdManagerDemo::start() {
    // Keeps the object, and with it the single instance, alive when another scene is loaded.
    engine().scenes().dontDestroyOnLoad(gameObject());
}

void AdManagerDemo::ShowMRECs(std::int32_t ID) {
    _adManager().ShowAd(AD_TYPE::MRecs, ID);
}
void AdManagerDemo::HideMRECs(std::int32_t ID) {
    _adManager().HideAd(AD_TYPE::MRecs, ID);
}
void AdManagerDemo::ShowBanner(std::int32_t ID) {
    _adManager().ShowAd(AD_TYPE::Banner, ID);
}
void AdManagerDemo::HideBanner(std::int32_t ID) {
    _adManager().HideAd(AD_TYPE::Banner, ID);
}

void AdManagerDemo::ShowInterstitial(ShowCallback callback, bool showNoAds, std::int32_t ID, std::string placement) {
    if (showNoAds && IntersIsLoaded(ID)) {
        engine::log::info("[Orvyn3rdLib] ==> implement here, show popup for example!");
    }
    // The bridge gets a fixed false here, so showNoAds does not reach it; ShowRewardVideo passes
    // its own value on.
    _adManager().ShowAd(AD_TYPE::Inter, ID, std::move(callback), false, std::move(placement));
}

void AdManagerDemo::ShowRewardVideo(ShowCallback callback, bool showNoAds, std::int32_t ID, std::string placement) {
    _adManager().ShowAd(AD_TYPE::Reward, ID, std::move(callback), showNoAds, std::move(placement));
}

void AdManagerDemo::ShowAoa(ShowCallback callback, std::int32_t ID) {
    _adManager().ShowAd(AD_TYPE::Aoa, ID, std::move(callback));
}
void AdManagerDemo::ShowNative(std::int32_t ID) {
    _adManager().ShowAd(AD_TYPE::Native, ID);
}
// Despite the name this is a plain call that returns when HideAd does; there is no task to wait
// for.
void AdManagerDemo::HideNativeAsync(std::int32_t ID) {
    _adManager().HideAd(AD_TYPE::Native, ID);
}

bool AdManagerDemo::IntersIsLoaded(std::int32_t ID) const {
    return _adManager().IsAdLoaded(AD_TYPE::Inter, ID);
}
bool AdManagerDemo::RewardIsLoaded(std::int32_t ID) const {
    return _adManager().IsAdLoaded(AD_TYPE::Reward, ID);
}
bool AdManagerDemo::AoaIsLoaded(std::int32_t ID) const {
    return _adManager().IsAdLoaded(AD_TYPE::Aoa, ID);
}
bool AdManagerDemo::NativeAdLoaded(std::int32_t ID) const {
    return _adManager().IsAdLoaded(AD_TYPE::Native, ID);
}

// For a format whose enumName is "Inter" the event is called "ad_Inter_load". The payload is not
// used; the bridge adds a single parameter, value = 1.
void AdManagerDemo::OnAdLoaded(AD_TYPE format, const Payload&) {
    FireBaseBridge::Instant().LogEventWithOneParam(fmt::format("ad_{0}_load", enumName(format)));
}

void AdManagerDemo::OnAdLoadedFaild(AD_TYPE format, const Payload&) {
    // The table needs at least one entry, even with an empty text: the bridge drops an event whose
    // table is empty.
    FireBaseBridge::Instant().LogEventWithParameterAsync(fmt::format("ad_{0}_fail", enumName(format)),
                                                         FireBaseBridge::ParameterTable{{"errormsg", ""}});
}

void AdManagerDemo::OnAdShowed(AD_TYPE format, const Payload&) {
    FireBaseBridge::Instant().LogEventWithOneParam(fmt::format("ad_{0}_show", enumName(format)));
}

void AdManagerDemo::OnAdClicked(AD_TYPE format, const Payload&) {
    FireBaseBridge::Instant().LogEventWithOneParam(fmt::format("ad_{0}_click", enumName(format)));
}

} // namespace sdk
