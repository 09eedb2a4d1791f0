/*
 * Simulates the start-up of the AdMob client and its ad inspector. initialize stores the
 * completion, then answers at once or waits for completeInitialization, depending on
 * completeAtOnce_.
 */
#include "services/admob/admob_client.h"

#include "engine/log/log.h"

#include <utility>

namespace services {

void SimAdMobClient::initialize(std::function<void(const AdMobInitStatus&)> done) {
    initializeCalled_ = true;
    engine::log::info("[sim admob] initialize");
    pending_ = std::move(done);
    if (completeAtOnce_) {
        completeInitialization();
    }
}

void SimAdMobClient::completeInitialization() {
    // The completion is taken out before it runs, so a second call finds nothing and does nothing.
    if (auto done = std::exchange(pending_, nullptr)) {
        done(AdMobInitStatus{{{"GADMobileAds", 1}}});
    }
}

void SimAdMobClient::openAdInspector(std::function<void(std::optional<std::string>)> done) {
    engine::log::info("[sim admob] ad inspector opened");
    if (done) {
        done(inspectorError_);
    }
}

} // namespace services
