#pragma once

#include "services/events/events_log.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace services {

// One analytics parameter: a name and a text, 64-bit integer or 64-bit float value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Keeps what it was sent and writes each event to the events log. Any thread.
class SimAnalyticsClient : public AnalyticsClient {
public:
    explicit SimAnalyticsClient(std::shared_ptr<EventsLog> log = nullptr) : log_(std::move(log)) {}

    void logEvent(const std::string& name) override { logEvent(name, {}); }
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<AnalyticsEvent> events() const;
    void clear();

private:
    std::shared_ptr<EventsLog> log_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};

} // namespace services
