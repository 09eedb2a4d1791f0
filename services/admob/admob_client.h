#pragma once

#include "services/admob/admob_ads.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct AdMobAdapterStatus {
    std::string name;
    int state = 0; // 0 not ready, 1 ready
};

struct AdMobInitStatus {
    std::vector<AdMobAdapterStatus> adapters;
};

// The AdMob client as the kit uses it. Completions and notifications may arrive on any thread.
class AdMobClient {
public:
    using FullScreenDone = std::function<void(std::shared_ptr<AdMobFullScreenAd>, std::optional<AdMobError>)>;
    using OverlayDone = std::function<void(std::shared_ptr<AdMobNativeOverlayAd>, std::optional<AdMobError>)>;

    virtual ~AdMobClient() = default;
    virtual void initialize(std::function<void(const AdMobInitStatus&)> done) = 0;
    // Reports an error text, or nothing when the inspector opened.
    virtual void openAdInspector(std::function<void(std::optional<std::string>)> done) = 0;

    // Exactly one of ad and error reaches the completion.
    virtual void LoadFullScreenAd(AdMobFullScreenFormat format, const std::string& unitId, const AdMobRequest& request,
                                  FullScreenDone done) = 0;
    virtual std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& unitId, AdMobAdSize size,
                                                              AdMobPosition position) = 0;
    virtual std::shared_ptr<AdMobAdLoader> CreateAdLoader(const std::string& unitId) = 0;
    virtual void LoadNativeOverlayAd(const std::string& unitId, const AdMobRequest& request,
                                     const AdMobNativeOverlayOptions& options, OverlayDone done) = 0;
};

} // namespace services
