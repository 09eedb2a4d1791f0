#pragma once

#include "services/store/app_update_client.h"

#include <optional>
#include <vector>

namespace services {

// A simulated store. Each request finishes after a set number of frames: every Step() (the simulated store's
// own clock, which a poll of IsDone drives once per frame) moves it on, and the download's progress with it.
class SimAppUpdateClient : public AppUpdateClient {
public:
    std::shared_ptr<AppUpdateRequest> GetAppUpdateInfo() override;
    std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, AppUpdateType type) override;

    AppUpdateInfo info{UpdateAvailability::UpdateNotAvailable, true, true};
    int infoError = kAppUpdateNoError;
    int infoFrames = 1;
    int updateFrames = 4;

    const std::vector<AppUpdateType>& started() const { return started_; }

private:
    std::vector<AppUpdateType> started_;
};

} // namespace services
