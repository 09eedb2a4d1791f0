/*
 * Starts the MAX client with the kit's settings and opens its mediation debugger on request.
 * InitSDK configures the client before it starts it; ShowAdDebugger then polls isInitDone until
 * the client is up.
 */
#include "sdk/modules/init_applovin.h"

#include "sdk/core/kit_environment.h"

namespace sdk {

Init_& Init_Applovin::InitSDK(std::shared_ptr<sdk::QOLT_Data> data, DictUnitCallback* callbacks) {
    _adNetWork = AD_NETWORK::Max;
    Init_::InitSDK(std::move(data), callbacks);
    client_ = KitEnvironment::current().max;
    if (auto* host = KitEnvironment::current().engine) {
        client_->attach(*host);
    }
    // Subscribed before initialize() so that a completion reported during that call is not missed.
    initialized_ = client_->onInitialized.subscribe([this] { onSDKInitDone(); });
    client_->setVerboseLogging(true);
    // What the player answered on the consent form, as the consent service recorded it.
    client_->setHasUserConsent(KitEnvironment::current().consent->HasUserConsent());
    client_->setDoNotSell(true);
    client_->setSdkKey(QOLT_Data().AppLovin_SDK_Key);
    client_->initialize();
    return *this;
}

void Init_Applovin::ShowAdDebugger() {
    openDebuggerWhenReady();
}

void Init_Applovin::openDebuggerWhenReady() {
    // Tries again every 0.1 s of unscaled time, so slowed or stopped game time does not hold it
    // up.
    if (!isInitDone()) {
        timers_.after(KitTimers::Clock::Unscaled, 0.1, [this] { openDebuggerWhenReady(); });
        return;
    }
    if (QOLT_Data().IsMediationDebugger && QOLT_Data().MEDIATION_NETWORK == AD_NETWORK::Max) {
        client_->showMediationDebugger();
    }
}

} // namespace sdk
