/*
 * Keeps what the game reports to the attribution service in memory and, when a log was supplied,
 * also appends one JSON object per event. The mutex guards the counter, flags and report list, and
 * is released before any logging so that output does not hold up other threads. startAdRevenue()
 * just sets a flag; logAdRevenue() accepts reports without it.
 */
#include "services/appsflyer/attribution_client.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

namespace services {

void SimAttributionClient::startAttribution(const std::string& devKey) {
    {
        std::lock_guard lock(mutex_);
        ++attributionStarts_;
        // Reflects the latest start alone: a second start with an empty key turns it back to
        // false.
        devKeySet_ = !devKey.empty();
    }
    engine::log::info(std::string("[attribution] start, developer key ") + (devKey.empty() ? "not set" : "set"));
    if (!log_) {
        return;
    }
    // The ordered variant writes fields in the order they are assigned; plain nlohmann::json would
    // sort them by key.
    nlohmann::ordered_json line;
    line["service"] = "attribution";
    line["event"] = "start";
    line["dev_key"] = devKey.empty() ? "not set" : "set";
    log_->append(line.dump());
}

int SimAttributionClient::attributionStarts() const {
    std::lock_guard lock(mutex_);
    return attributionStarts_;
}

bool SimAttributionClient::devKeySet() const {
    std::lock_guard lock(mutex_);
    return devKeySet_;
}

void SimAttributionClient::startAdRevenue() {
    std::lock_guard lock(mutex_);
    started_ = true;
}

void SimAttributionClient::logAdRevenue(const AdRevenueReport& report) {
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(report);
    }
    if (!log_) {
        return;
    }
    nlohmann::ordered_json line;
    line["service"] = "attribution";
    line["event"] = "ad_revenue";
    line["monetization_network"] = report.monetizationNetwork;
    // Any value other than ApplovinMax is written as "google_admob", so a new network needs its
    // own case here.
    line["mediation_network"] =
        report.mediationNetwork == MediationNetwork::ApplovinMax ? "applovin_max" : "google_admob";
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    line["additional"] = report.additional;
    log_->append(line.dump());
}

bool SimAttributionClient::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<AdRevenueReport> SimAttributionClient::reports() const {
    std::lock_guard lock(mutex_);
    // Copied under the lock, so the caller can iterate while other threads add reports.
    return reports_;
}

} // namespace services
