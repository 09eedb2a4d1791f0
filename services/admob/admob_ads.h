#pragma once

#include "services/admob/admob_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// A loaded app-open, interstitial or rewarded ad. The handlers are set by its owner; the client calls them.
class AdMobFullScreenAd {
public:
    virtual ~AdMobFullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // A rewarded ad calls onEarnedReward when the player has watched enough.
    virtual void Show(std::function<void()> onEarnedReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual AdMobResponseInfo GetResponseInfo() const = 0;

    std::function<void(const AdMobAdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdMobError&)> OnAdFullScreenContentFailed;
};

// A banner or medium-rectangle view; it keeps its size and place, and each load replaces the ad inside.
class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual void LoadAd(const AdMobRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
    virtual void SetPosition(const AdMobPosition& position) = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdMobError&)> OnBannerAdLoadFailed;
    std::function<void(const AdMobAdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
};

// A native ad's parts. Registering scene objects lets the network count impressions and clicks on them.
class AdMobNativeAd {
public:
    virtual ~AdMobNativeAd() = default;
    virtual std::vector<AdMobTexture> GetImageTextures() const = 0;
    virtual std::optional<AdMobTexture> GetIconTexture() const = 0;
    virtual std::optional<AdMobTexture> GetAdChoicesLogoTexture() const = 0;
    virtual std::optional<std::string> GetHeadlineText() const = 0;
    virtual std::optional<std::string> GetCallToActionText() const = 0;
    virtual std::optional<std::string> GetAdvertiserText() const = 0;
    virtual std::optional<std::string> GetBodyText() const = 0;
    virtual std::optional<std::string> GetPrice() const = 0;
    virtual std::optional<std::string> GetStore() const = 0;

    virtual bool RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) = 0;
    virtual bool RegisterIconImageGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterHeadlineTextGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterCallToActionGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterAdvertiserTextGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterBodyTextGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterPriceGameObject(engine::GameObject& object) = 0;
    virtual bool RegisterStoreGameObject(engine::GameObject& object) = 0;

    std::function<void(const AdMobAdValue&)> OnPaidEvent;
};

// Loads native ads for one unit id.
class AdMobAdLoader {
public:
    virtual ~AdMobAdLoader() = default;
    virtual const std::string& UnitId() const = 0;
    virtual void LoadAd(const AdMobRequest& request) = 0;

    std::function<void(AdMobAdLoader&, std::shared_ptr<AdMobNativeAd>)> OnNativeAdLoaded;
    std::function<void(AdMobAdLoader&, const AdMobError&)> OnAdFailedToLoad;
    std::function<void(AdMobAdLoader&)> OnNativeAdImpression;
    std::function<void(AdMobAdLoader&)> OnNativeAdClicked;
};

struct AdMobNativeOverlayOptions {
    bool mediaAspectRatioAny = true;
    bool adChoicesBottomLeft = true;
};

struct AdMobNativeTemplateStyle {
    std::string templateId;
    engine::Color mainBackgroundColor;
    float callToActionFontSize = 0.0f;
    bool callToActionBold = false;
    engine::Color callToActionBackgroundColor;
    engine::Color callToActionTextColor;
};

// A native overlay ad, drawn by the client from one of its templates.
class AdMobNativeOverlayAd {
public:
    virtual ~AdMobNativeOverlayAd() = default;
    // Size in pixels; position an anchor.
    virtual void RenderTemplate(const AdMobNativeTemplateStyle& style, int width, int height, AdMobAnchor position) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetTemplatePosition(AdMobAnchor position) = 0;
    virtual void Destroy() = 0;
    virtual std::optional<AdMobResponseInfo> GetResponseInfo() const = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdImpressionRecorded;
};

} // namespace services
