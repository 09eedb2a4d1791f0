/*
 * Engine events subscribed in awake lead to the two handlers, which fire signals on the bus and
 * save user data. Construct must have supplied both services before either handler runs. The pause
 * time kept between two calls gives the length of the absence.
 */
#include "framework/app/minimize_app_service.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>

namespace framework {

double MinimizeAppService::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// clock_ is declared before timeBeforeAppPause_, so it is already initialised when called here;
// swapping the members would break this.
MinimizeAppService::MinimizeAppService(Clock clock) : clock_(std::move(clock)), timeBeforeAppPause_(clock_()) {}

void MinimizeAppService::Construct(std::shared_ptr<SignalBus> signalBus,
                                   std::shared_ptr<IHandleUserDataServices> handleUserDataServices) {
    signalBus_ = std::move(signalBus);
    handleUserDataServices_ = std::move(handleUserDataServices);
}

void MinimizeAppService::awake() {
    pauseChanged_ = engine().pauseChanged.subscribe([this](bool paused) { OnApplicationPause(paused); });
    quitting_ = engine().quitting.subscribe([this] { OnApplicationQuit(); });
}

void MinimizeAppService::onDestroy() {
    pauseChanged_.disconnect();
    quitting_.disconnect();
}

void MinimizeAppService::OnApplicationPause(bool pauseStatus) {
    applicationPauseSignal_.PauseStatus = pauseStatus;
    signalBus_->Fire(applicationPauseSignal_);
    // Read after the pause listeners and before the save, so time spent saving counts as time
    // away.
    const double now = clock_();
    if (pauseStatus) {
        timeBeforeAppPause_ = now;
        handleUserDataServices_->SaveAll();
    } else {
        // Paused at 100 and resumed at 130 gives 30; a clock that went back gives 0. A resume with
        // no earlier pause counts from construction.
        updateTimeAfterFocusSignal_.MinimizeTime = std::max(0.0, now - timeBeforeAppPause_);
        signalBus_->Fire(updateTimeAfterFocusSignal_);
    }
}

void MinimizeAppService::OnApplicationQuit() {
    signalBus_->Fire(applicationQuitSignal_);
    handleUserDataServices_->SaveAll();
}

} // namespace framework
