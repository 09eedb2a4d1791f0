#pragma once

#include <functional>
#include <string>

namespace game {

// The game's one entry to advertising.
class IAdServices {
public:
    virtual ~IAdServices() = default;
    virtual void ShowAoa() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The callback is accepted and never invoked.
    virtual void ShowInterstitial(std::string placement, std::function<void()> callback) = 0;
    // onComplete runs only when the ad was watched.
    virtual void ShowRewardedAd(std::string placement, std::function<void()> onComplete) = 0;
    virtual void ShowMrec() = 0;
    virtual void HideMrec() = 0;
    virtual void ShowNativeAd() = 0;
    virtual void HideNativeAd() = 0;
    virtual void StartInterTrigger() = 0;
};

} // namespace game
