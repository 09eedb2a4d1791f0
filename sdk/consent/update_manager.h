#pragma once

#include "sdk/core/singleton.h"
#include "services/store/app_update_client.h"

#include <memory>
#include <optional>

namespace sdk {

// Asks the store once per start whether a newer version exists and starts its update when one does.
class UpdateManager : public Singleton<UpdateManager> {
public:
    static constexpr std::string_view kFullName = "QOLT.UpdateManager";
    static constexpr std::string_view kShortName = "UpdateManager";

    void CheckForUpdate();
    void StartImmediateUpdate(const services::AppUpdateInfo& info);
    void StartFlexibleUpdate(const services::AppUpdateInfo& info);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    enum class Step { Idle, CheckingInfo, Immediate, Flexible };
    void infoDone();

    std::shared_ptr<services::AppUpdateClient> appUpdateManager;
    std::shared_ptr<services::AppUpdateRequest> request_;
    Step step_ = Step::Idle;
};

} // namespace sdk
