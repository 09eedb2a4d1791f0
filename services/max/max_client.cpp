#include "services/max/max_client.h"

#include "engine/log/log.h"

namespace services {

void SimMaxClient::initialize() {
    engine::log::info(std::string("[sim max] initialize, sdk key ") + (keySet_ ? "set" : "not set"));
    initializing_ = true;
    if (completeAtOnce_) {
        completeInitialization();
    }
}

void SimMaxClient::completeInitialization() {
    if (!initializing_ || initialized_) {
        return;
    }
    initialized_ = true;
    onInitialized();
}

void SimMaxClient::showMediationDebugger() {
    engine::log::info("[sim max] mediation debugger opened");
}

} // namespace services
