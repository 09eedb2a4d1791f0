/*
 * Hides the native unit through the current bridge on destruction, unless Init never replaced the
 * -1.
 */
#include "sdk/native/destroy_listener.h"

#include "sdk/bridge/ad_bridge.h"

namespace sdk {

void DestroyListener::onDestroy() {
    if (_ID == -1) {
        return;
    }
    if (AdBridge* bridge = AdBridge::current()) {
        bridge->HideAd(AD_TYPE::Native, _ID);
    }
}

} // namespace sdk
