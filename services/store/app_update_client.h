#pragma once

#include <memory>
#include <optional>

namespace services {

enum class UpdateAvailability {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3
};
enum class AppUpdateType { Immediate, Flexible };

// Error codes of the update service's requests.
inline constexpr int kAppUpdateNoError = 0;
inline constexpr int kAppUpdateUnknownError = 2;

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    bool immediateAllowed = false;
    bool flexibleAllowed = false;
};

// One request to the store, polled until it is done.
class AppUpdateRequest {
public:
    virtual ~AppUpdateRequest() = default;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual int Error() const = 0;
    virtual float DownloadProgress() const = 0;
    virtual std::optional<AppUpdateInfo> Result() const = 0;
};

// The store's in-app update service.
class AppUpdateClient {
public:
    virtual ~AppUpdateClient() = default;
    virtual std::shared_ptr<AppUpdateRequest> GetAppUpdateInfo() = 0;
    // Options: asset-pack deletion is never allowed by the kit.
    virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateType type) = 0;
};

} // namespace services
