// The consent form and the update check joining the ad bridge's creation step.
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "sdk/bridge/ad_bridge.h"
#include "sdk/consent/gdpr_script.h"
#include "sdk/consent/update_manager.h"

#include <fmt/format.h>

namespace sdk {

void AdBridge::addConsentForm() {
    if (engine().scenes().findObjectOfType<GDPRScript>() == nullptr) {
        gameObject().addComponent<GDPRScript>();
    }
}

void AdBridge::createUpdateManager() {
    UpdateManager& manager = UpdateManager::Instant();
    engine::log::info(std::string(CONSTANT::Prefix) +
                      fmt::format("Create Update Manager ==> {0}", manager.gameObject().name()));
}

} // namespace sdk
