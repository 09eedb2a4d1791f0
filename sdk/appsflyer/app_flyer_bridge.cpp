#include "sdk/appsflyer/app_flyer_bridge.h"

namespace sdk {

void AppFlyerBridge::awake() {
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
    Init();
}

void AppFlyerBridge::Init() {
    KitEnvironment::current().attribution->startAdRevenue();
}

} // namespace sdk
