/*
 * Answers store requests from preset fields; a request advances one frame on each IsDone() poll,
 * and its other accessors only read that countdown.
 */
#include "services/store/sim_app_update_client.h"

#include "engine/log/log.h"

namespace services {
namespace {

class SimRequest : public AppUpdateRequest {
public:
    SimRequest(int frames, int error, std::optional<AppUpdateInfo> result)
        : total_(frames), remaining_(frames), error_(error), result_(result) {}

    // Polling changes the countdown, hence the mutable counter. With 4 frames, four polls return
    // false while progress goes 0.25, 0.5, 0.75, 1, and the fifth returns true.
    bool IsDone() const override {
        if (remaining_ > 0) {
            --remaining_;
            return false;
        }
        return true;
    }
    bool IsSuccessful() const override { return remaining_ == 0 && error_ == kAppUpdateNoError; }
    int Error() const override { return remaining_ == 0 ? error_ : kAppUpdateNoError; }
    float DownloadProgress() const override {
        return total_ <= 0 ? 1.0f : static_cast<float>(total_ - remaining_) / static_cast<float>(total_);
    }
    std::optional<AppUpdateInfo> Result() const override { return IsSuccessful() ? result_ : std::nullopt; }

private:
    int total_;
    mutable int remaining_;
    int error_;
    std::optional<AppUpdateInfo> result_;
};

} // namespace

std::shared_ptr<AppUpdateRequest> SimAppUpdateClient::GetAppUpdateInfo() {
    // Copies the preset values, so changing them later affects only later requests.
    return std::make_shared<SimRequest>(infoFrames, infoError, info);
}

std::shared_ptr<AppUpdateRequest> SimAppUpdateClient::StartUpdate(const AppUpdateInfo&, AppUpdateType type) {
    started_.push_back(type);
    engine::log::info(type == AppUpdateType::Immediate ? "[sim store] immediate update"
                                                       : "[sim store] flexible update");
    // Carries no info, so Result() stays empty even after success.
    return std::make_shared<SimRequest>(updateFrames, kAppUpdateNoError, std::nullopt);
}

} // namespace services
