/*
 * Runs one store update check as a small state machine polled once per frame. start() opens the
 * query, update() waits for it, and infoDone() reads the answer and may open a second request for
 * the install itself. Both requests share request_, with step_ telling which one is in flight, so
 * the two fields must change together.
 */
#include "sdk/consent/update_manager.h"

#include <fmt/format.h>

namespace sdk {
namespace {
const std::string P(CONSTANT::Prefix);
} // namespace

void UpdateManager::awake() {
    // If the claim fails, appUpdateManager stays empty, which makes start() skip the check.
    if (!claimSlot()) {
        return;
    }
    engine().scenes().dontDestroyOnLoad(gameObject());
    appUpdateManager = KitEnvironment::current().appUpdate;
}

void UpdateManager::start() {
    if (appUpdateManager) {
        CheckForUpdate();
    }
}

// Needs appUpdateManager to be set, as start() ensures. A request that is already finished is
// handled at once instead of on the next frame.
void UpdateManager::CheckForUpdate() {
    engine::log::info(P + "==> Start check update");
    request_ = appUpdateManager->GetAppUpdateInfo();
    step_ = Step::CheckingInfo;
    if (request_->IsDone()) {
        infoDone();
    }
}

void UpdateManager::update() {
    if (!request_ || step_ == Step::Idle) {
        return;
    }
    if (step_ == Step::CheckingInfo) {
        if (request_->IsDone()) {
            infoDone();
        }
        return;
    }
    // The install request is dropped when it ends, whatever its outcome; nothing retries it here.
    if (request_->IsDone()) {
        step_ = Step::Idle;
        request_ = nullptr;
        return;
    }
    if (step_ == Step::Flexible) {
        // Logged every frame while the download runs; a progress of 0.5 prints as 50%.
        engine::log::info(P + fmt::format("==> Flexible Update {0}%", request_->DownloadProgress() * 100.0f));
    }
}

void UpdateManager::infoDone() {
    step_ = Step::Idle;
    // Empties request_ before the start methods below store the install request there; the local
    // pointer keeps the finished query alive while its result is read.
    auto request = std::exchange(request_, nullptr);
    if (request->Error() == services::kAppUpdateUnknownError) {
        engine::log::error(P + "==> There is some errors on update");
    }
    const auto info = request->Result();
    if (!request->IsSuccessful() || !info) {
        engine::log::info(P + "==> There is no update for now!");
        return;
    }
    // Success is only claimed when the store answered.
    engine::log::info(P + "==> Get update Info success");
    if (info->availability != services::UpdateAvailability::UpdateAvailable) {
        return;
    }
    // Immediate wins when the store allows both kinds; when it allows neither, the manager stays
    // idle.
    if (info->immediateAllowed) {
        StartImmediateUpdate(*info);
    } else if (info->flexibleAllowed) {
        StartFlexibleUpdate(*info);
    }
}

void UpdateManager::StartImmediateUpdate(const services::AppUpdateInfo& info) {
    engine::log::info(P + "==> Start Immediate Update ");
    request_ = appUpdateManager->StartUpdate(info, services::AppUpdateType::Immediate);
    step_ = Step::Immediate;
}

void UpdateManager::StartFlexibleUpdate(const services::AppUpdateInfo& info) {
    engine::log::info(P + "==> Start Flexible Update ");
    request_ = appUpdateManager->StartUpdate(info, services::AppUpdateType::Flexible);
    step_ = Step::Flexible;
}

} // namespace sdk
