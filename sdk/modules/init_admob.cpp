/*
 * Starts the AdMob client and opens its ad inspector on request. InitSDK registers HandleInit,
 * which logs the adapters and then calls onSDKInitDone to have the unit modules created.
 */
#include "sdk/modules/init_admob.h"

#include "engine/log/log.h"
#include "sdk/core/constant.h"
#include "sdk/core/kit_environment.h"

#include <fmt/format.h>

namespace sdk {

Init_& Init_Admob::InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) {
    // Set before the base call, which logs the network; checkUnitInit later picks the unit ids by
    // it.
    _adNetWork = AD_NETWORK::Admob;
    Init_::InitSDK(std::move(data), callbacks);
    client_ = KitEnvironment::current().admob;
    client_->initialize([this](const services::AdMobInitStatus& status) { HandleInit(status); });
    return *this;
}

void Init_Admob::HandleInit(const services::AdMobInitStatus& status) {
    engine::log::info(fmt::format("Admob sdk init done {0}", status.adapters.empty() ? "no adapters" : "adapters"));
    for (const auto& adapter : status.adapters) {
        // An adapter that is not ready is only logged; it does not hold back the initialisation.
        engine::log::info("Adapter: " + adapter.name + (adapter.state == 1 ? " is initialized." : " not ready."));
    }
    onSDKInitDone();
}

void Init_Admob::ShowAdDebugger() {
    openInspectorWhenReady();
}

void Init_Admob::openInspectorWhenReady() {
    if (!isInitDone()) {
        // Tries again every 0.1 unscaled seconds, so a paused game does not stop the wait.
        timers_.after(KitTimers::Clock::Unscaled, 0.1, [this] { openInspectorWhenReady(); });
        return;
    }
    if (!QOLT_Data().IsMediationDebugger) {
        return;
    }
    client_->openAdInspector([](std::optional<std::string> error) {
        if (error) {
            engine::log::error(std::string(CONSTANT::Prefix) + "==> ADMOB debugger error: " + *error);
        }
    });
}

} // namespace sdk
