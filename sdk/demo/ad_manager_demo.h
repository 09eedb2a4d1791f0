/*
 * Declares a single-instance component that offers one method per ad format and action in front of
 * the ad bridge. It has no data members of its own: each call fetches the bridge afresh and
 * forwards to it.
 */
#pragma once

#include "sdk/bridge/ad_bridge.h"
#include "sdk/core/singleton.h"

#include <cstdint>
#include <string>

namespace sdk {

// A facade over the ad bridge for a demonstration scene; nothing in the game creates it.
class AdManagerDemo : public Singleton<AdManagerDemo> {
public:
    // Singleton builds the name of an automatically created object from this:
    // "Singleton_QOLT.AdManagerDemo".
    static constexpr std::string_view kFullName = "QOLT.AdManagerDemo";
    static constexpr std::string_view kShortName = "AdManagerDemo";

    // Looked up on each call instead of being stored, so no reference to the bridge has to be kept
    // valid.
    AdBridge& _adManager() const { return AdBridge::Instant(); }

    void ShowMRECs(std::int32_t ID);
    void HideMRECs(std::int32_t ID);
    void ShowBanner(std::int32_t ID);
    void HideBanner(std::int32_t ID);
    void ShowInterstitial(ShowCallback callback, bool showNoAds, std::int32_t ID, std::string placement);
    void ShowRewardVideo(ShowCallback callback, bool showNoAds, std::int32_t ID, std::string placement);
    void ShowAoa(ShowCallback callback, std::int32_t ID);
    void ShowNative(std::int32_t ID);
    void HideNativeAsync(std::int32_t ID);
    bool IntersIsLoaded(std::int32_t ID) const;
    bool RewardIsLoaded(std::int32_t ID) const;
    bool AoaIsLoaded(std::int32_t ID) const;
    bool NativeAdLoaded(std::int32_t ID) const;

    // This class does not subscribe these handlers to anything; an event is logged only when a
    // caller invokes them.
    void OnAdLoaded(AD_TYPE format, const Payload& datas);
    void OnAdLoadedFaild(AD_TYPE format, const Payload& datas);
    void OnAdShowed(AD_TYPE format, const Payload& datas);
    void OnAdClicked(AD_TYPE format, const Payload& datas);
    void OnAdMaxPaid(AD_NETWORK, const Payload&) {}
    void OnAdMobPaid(AD_NETWORK, const Payload&) {}

protected:
    // awake() is left to the base, which claims the slot there. An override of it would have to
    // run claimSlot() first.
    void start() override;
};

} // namespace sdk
