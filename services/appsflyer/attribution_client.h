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

// The attribution service's ad-revenue module.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void startAdRevenue() = 0;
    virtual void logAdRevenue(const AdRevenueReport& report) = 0;
};

// Keeps what it was sent and writes each report to the events log. Any thread.
class SimAttributionClient : public AttributionClient {
public:
    explicit SimAttributionClient(std::shared_ptr<EventsLog> log = nullptr) : log_(std::move(log)) {}

    void startAdRevenue() override;
    void logAdRevenue(const AdRevenueReport& report) override;

    bool started() const;
    std::vector<AdRevenueReport> reports() const;

private:
    std::shared_ptr<EventsLog> log_;
    mutable std::mutex mutex_;
    bool started_ = false;
    std::vector<AdRevenueReport> reports_;
};

} // namespace services
