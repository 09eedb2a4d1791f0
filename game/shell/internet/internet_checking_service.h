/*
 * Declares the background connection check. Initialize starts the loop without waiting for it, and
 * from then on the loop is tied to this object only through the cancellation source.
 */
#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/ui/screen_manager_interface.h"
#include "template/services/internet/internet_service.h"

#include <memory>

namespace game {

// Once a second of game time, opens the reconnect popup while the device is offline.
class InternetCheckingService : public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<apptemplate::IInternetService, framework::IScreenManager>;

    InternetCheckingService(std::shared_ptr<apptemplate::IInternetService> internetService,
                            std::shared_ptr<framework::IScreenManager> screenManager)
        : internetService(std::move(internetService)), screenManager(std::move(screenManager)) {}
    // The loop is detached, so nobody else ends it; without this cancel it would go on to use the
    // services of a destroyed object.
    ~InternetCheckingService() override { lifetime_.cancel(); }

    void Initialize() override;

private:
    engine::Task<void> check();

    std::shared_ptr<apptemplate::IInternetService> internetService;
    std::shared_ptr<framework::IScreenManager> screenManager;
    // Its token is checked before each round and also passed to the wait between rounds.
    engine::CancellationSource lifetime_;
};

} // namespace game
