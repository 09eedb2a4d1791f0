#pragma once

#include "game/shell/ads/ad_services_interface.h"

#include <functional>
#include <string>
#include <vector>

namespace game::testing {

// Ads whose outcome the test decides: each interstitial and rewarded ask is written down, and a rewarded ad is
// watched to the end only while `watch` is set (closed early otherwise).
class FakeAdServices : public IAdServices {
public:
    explicit FakeAdServices(bool watchToTheEnd = true) : watch(watchToTheEnd) {}

    void ShowAoa() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(std::string placement, std::function<void()>) override { asked.push_back(placement); }
    void ShowRewardedAd(std::string placement, std::function<void()> onComplete) override {
        asked.push_back(placement);
        if (watch && onComplete) {
            onComplete();
        }
    }
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowNativeAd() override {}
    void HideNativeAd() override {}
    void StartInterTrigger() override {}

    bool watch = true;
    std::vector<std::string> asked;
};

} // namespace game::testing
