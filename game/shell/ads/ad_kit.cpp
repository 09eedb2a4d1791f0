/*
 * Hands every call straight to the one AdBridge instance with its arguments unchanged. BridgeAdKit
 * keeps no state, so one object is as good as another and no order of calls is enforced here.
 */
#include "game/shell/ads/ad_kit.h"

#include "sdk/bridge/ad_bridge.h"

namespace game {

bool BridgeAdKit::isInitDone() {
    return sdk::AdBridge::Instant().isInitDone();
}

bool BridgeAdKit::IsAdLoaded(sdk::AD_TYPE format, std::int32_t ID) {
    return sdk::AdBridge::Instant().IsAdLoaded(format, ID);
}

bool BridgeAdKit::checkCappingTime(sdk::AD_TYPE format) {
    return sdk::AdBridge::Instant().checkCappingTime(format);
}

// The limit travels as a function, so its value is worked out when that function is called, not
// when it is registered.
void BridgeAdKit::SetCappingTime(std::function<float()> provider, sdk::AD_TYPE format, bool isShowStart,
                                 std::int32_t ID) {
    sdk::AdBridge::Instant().SetCappingTime(std::move(provider), format, isShowStart, ID);
}

void BridgeAdKit::ShowAd(sdk::AD_TYPE format, std::int32_t ID, sdk::ShowCallback callback, bool isShowNoAd,
                         std::string placement, bool ignoreCapping, bool allowDuplicate) {
    sdk::AdBridge::Instant().ShowAd(format, ID, std::move(callback), isShowNoAd, std::move(placement), ignoreCapping,
                                    allowDuplicate);
}

void BridgeAdKit::HideAd(sdk::AD_TYPE format, std::int32_t ID) {
    sdk::AdBridge::Instant().HideAd(format, ID);
}

} // namespace game
