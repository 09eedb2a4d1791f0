/*
 * Polls the bridge on each update while waiting_ is set and shows the unit once it is loaded.
 */
#include "sdk/native/native_ad_objects_ctrl.h"

#include "engine/scene/game_object.h"
#include "sdk/bridge/ad_bridge.h"

namespace sdk {

void NativeAdObjectsCtrl::update() {
    if (!waiting_) {
        return;
    }
    AdBridge* bridge = AdBridge::current();
    if (!bridge || !bridge->IsAdLoaded(AD_TYPE::Native, ID)) {
        return;
    }
    // Cleared before the call, so one enabling gives one show.
    waiting_ = false;
    bridge->ShowAd(gameObject(), ID, idTemplate < 0 ? ID : idTemplate, "unknow", 0.0f, 0.0f, 1.0f, 1.0f);
}

} // namespace sdk
