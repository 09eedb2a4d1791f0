/*
 * Keeps analytics events in memory and, when given a log, also writes each one there as a JSON
 * line.
 */
#include "services/firebase/analytics_client.h"

#include <nlohmann/json.hpp>

namespace services {

void SimAnalyticsClient::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    {
        // The block releases the lock before the file write, so events() does not wait for it.
        std::lock_guard lock(mutex_);
        events_.push_back({name, parameters});
    }
    if (!log_) {
        return;
    }
    nlohmann::ordered_json line;
    line["service"] = "analytics";
    line["event"] = name;
    auto& params = line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        // Numbers stay JSON numbers; a repeated name keeps its last value.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    log_->append(line.dump());
}

std::vector<AnalyticsEvent> SimAnalyticsClient::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void SimAnalyticsClient::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

} // namespace services
