/*
 * Puts an interface between the game's ad rules and the ad bridge. AdServices talks to an IAdKit
 * and makes a BridgeAdKit on first use unless UseAdKit supplied another.
 */
#pragma once

#include "sdk/core/ad_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

// What the game asks of the kit's ad facade. The bridge form reaches AdBridge through its single instance on
// every call; tests script the answers.
class IAdKit {
public:
    virtual ~IAdKit() = default;
    virtual bool isInitDone() = 0;
    // AdServices polls this while it waits to show an ad, so an implementation should answer
    // without blocking.
    virtual bool IsAdLoaded(sdk::AD_TYPE format, std::int32_t ID) = 0;
    virtual bool checkCappingTime(sdk::AD_TYPE format) = 0;
    virtual void SetCappingTime(std::function<float()> provider, sdk::AD_TYPE format, bool isShowStart,
                                std::int32_t ID) = 0;
    // The callback may be empty, as it is for banners. Otherwise it can run several times for one
    // show, with states such as PreOpen, Watched and Closed.
    virtual void ShowAd(sdk::AD_TYPE format, std::int32_t ID, sdk::ShowCallback callback, bool isShowNoAd,
                        std::string placement, bool ignoreCapping, bool allowDuplicate) = 0;
    virtual void HideAd(sdk::AD_TYPE format, std::int32_t ID) = 0;
};

class BridgeAdKit : public IAdKit {
public:
    bool isInitDone() override;
    bool IsAdLoaded(sdk::AD_TYPE format, std::int32_t ID) override;
    bool checkCappingTime(sdk::AD_TYPE format) override;
    void SetCappingTime(std::function<float()> provider, sdk::AD_TYPE format, bool isShowStart,
                        std::int32_t ID) override;
    void ShowAd(sdk::AD_TYPE format, std::int32_t ID, sdk::ShowCallback callback, bool isShowNoAd,
                std::string placement, bool ignoreCapping, bool allowDuplicate) override;
    void HideAd(sdk::AD_TYPE format, std::int32_t ID) override;
};

} // namespace game
