/*
 * Brings attribution up once: the instance that claims the singleton slot survives scene loads,
 * adds the start-up component if the scenes hold none, then starts ad-revenue reporting.
 */
#include "sdk/appsflyer/app_flyer_bridge.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "sdk/appsflyer/attribution_startup.h"
#include "sdk/core/kit_environment.h"
#include "sdk/core/qolt_data.h"

namespace sdk {

void AppFlyerBridge::awake() {
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
    Init();
}

void AppFlyerBridge::Init() {
    if (!engine().scenes().findObjectOfType<AttributionStartup>(true)) {
        gameObject().addComponent<AttributionStartup>(KitEnvironment::sharedData()->AppFlyer_DevKey);
    }
    // Runs even when the start-up component already existed; only adding that component is
    // conditional.
    KitEnvironment::current().attribution->startAdRevenue();
}

} // namespace sdk
