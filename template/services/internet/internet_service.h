#pragma once

#include "engine/device/device.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/web/async_web_client.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace apptemplate {

using DateTime = std::chrono::system_clock::time_point;

// What a failed time query yields.
inline constexpr DateTime kZeroDateTime{};

// The world-time web service's base address; the time query appends "/ip".
struct InternetSettings {
    std::string WorldTimeAPIUrl = "http://worldtimeapi.org/api";
};

// The members of the world-time answer the game reads.
struct WorldTimeAPIResponse {
    std::string Datetime;
    std::string UtcDatetime;

    std::optional<DateTime> GetDateTime() const;
    std::optional<DateTime> GetUTCDateTime() const;
    // Reads the JSON body; throws when the body is not a JSON object.
    static WorldTimeAPIResponse FromJson(const std::string& body);
};

// An ISO 8601 date-time with an optional fraction and offset ("Z" or "+07:00"), as the instant it names.
std::optional<DateTime> ParseIsoDateTime(const std::string& text);

class IInternetService {
public:
    virtual ~IInternetService() = default;
    virtual engine::Task<DateTime> GetCurrentTimeAsync() = 0;
    virtual engine::Task<DateTime> GetCurrentUTCTimeAsync() = 0;
    virtual bool IsInternetAvailable() const = 0;
    virtual engine::Task<bool> IsDifferentDay(DateTime timeCompare) = 0;
    virtual bool IsDifferentDay(DateTime timeCompare, DateTime newTime) const = 0;
};

// Keeps the network status current (every 2 s of unscaled time) and answers world-time queries.
class InternetService : public IInternetService, public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<framework::ILogService, engine::Device, InternetSettings>;
    using Interfaces = framework::di::TypeList<IInternetService>;

    InternetService(std::shared_ptr<framework::ILogService> logService, std::shared_ptr<engine::Device> device,
                    std::shared_ptr<InternetSettings> settings);
    ~InternetService() override;

    void Initialize() override;

    engine::Task<DateTime> GetCurrentTimeAsync() override;
    engine::Task<DateTime> GetCurrentUTCTimeAsync() override;
    bool IsInternetAvailable() const override { return isInternetAvailable; }
    engine::Task<bool> IsDifferentDay(DateTime timeCompare) override;
    bool IsDifferentDay(DateTime timeCompare, DateTime newTime) const override;
    static int ToTalDiffDay(DateTime timeCompare, DateTime newTime);

private:
    engine::Task<void> watchNetwork();
    engine::Task<std::optional<WorldTimeAPIResponse>> query();

    std::shared_ptr<framework::ILogService> logService;
    std::shared_ptr<engine::Device> device_;
    std::shared_ptr<InternetSettings> settings_;
    bool isInternetAvailable = true;
    engine::CancellationSource lifetime_;
    std::unique_ptr<engine::AsyncWebClient> client_;
};

} // namespace apptemplate
