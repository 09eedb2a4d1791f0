#pragma once

#include "services/admob/admob_client.h"
#include "services/max/max_client.h"
#include "services/placeholder/placeholder_ad_client.h"

#include <chrono>
#include <memory>

namespace sdk {

// Seconds on a steady clock: capping clocks use it so that changing the device's time unlocks nothing.
class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual double nowSeconds() const = 0;
};

class SystemSteadyClock : public SteadyClock {
public:
    double nowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// The outside clients and clocks the kit runs on. Installed before the ad bridge is first created; by default
// the simulated services.
struct KitEnvironment {
    std::shared_ptr<SteadyClock> clock = std::make_shared<SystemSteadyClock>();
    std::shared_ptr<services::PlaceholderAdClient> placeholder =
        std::make_shared<services::RandomPlaceholderAdClient>();
    std::shared_ptr<services::AdMobClient> admob = std::make_shared<services::SimAdMobClient>();
    std::shared_ptr<services::MaxClient> max = std::make_shared<services::SimMaxClient>();

    static KitEnvironment& current();
    static void install(KitEnvironment environment);
};

} // namespace sdk
