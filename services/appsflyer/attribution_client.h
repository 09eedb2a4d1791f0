#pragma once

#include "services/events/events_log.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace services {

enum class MediationNetwork { ApplovinMax, GoogleAdMob };

struct AdRevenueReport {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
    double revenue = 0.0;
    std::string currency;
    std::map<std::string, std::string> additional;
    bool operator==(const AdRevenueReport&) const = default;
};

// The attribution service: its start-up with the developer key, and its ad-revenue module.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    // Starts attribution for the app; the key is the service's developer key (a secret: never logged).
    virtual void startAttribution(const std::string& devKey) = 0;
    virtual void startAdRevenue() = 0;
    virtual void logAdRevenue(const AdRevenueReport& report) = 0;
};

// Keeps what it was sent and writes each report to the events log. It accepts any developer key and logs only
// whether one is set. Any thread.
class SimAttributionClient : public AttributionClient {
public:
    explicit SimAttributionClient(std::shared_ptr<EventsLog> log = nullptr) : log_(std::move(log)) {}

    void startAttribution(const std::string& devKey) override;
    void startAdRevenue() override;
    void logAdRevenue(const AdRevenueReport& report) override;

    bool started() const;
    // How often attribution was started, and whether the last start had a developer key.
    int attributionStarts() const;
    bool devKeySet() const;
    std::vector<AdRevenueReport> reports() const;

private:
    std::shared_ptr<EventsLog> log_;
    mutable std::mutex mutex_;
    bool started_ = false;
    int attributionStarts_ = 0;
    bool devKeySet_ = false;
    std::vector<AdRevenueReport> reports_;
};

} // namespace services
