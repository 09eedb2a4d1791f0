#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "framework/app/application_signals.h"
#include "framework/signals/signal_bus.h"
#include "framework/userdata/handle_user_data_services.h"

#include <functional>
#include <memory>

namespace framework {

// Turns the application's pause, resume and quit notifications into signals, and saves all user data when the
// application goes to the background or quits. As a component it follows the engine's pause and quit events.
class MinimizeAppService : public engine::Component {
public:
    // Seconds on a clock that never goes back; the device's calendar clock can be moved while away.
    using Clock = std::function<double()>;
    static double SteadySeconds();

    explicit MinimizeAppService(Clock clock = SteadySeconds);

    void Construct(std::shared_ptr<SignalBus> signalBus,
                   std::shared_ptr<IHandleUserDataServices> handleUserDataServices);

    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Connection pauseChanged_;
    engine::Connection quitting_;
    std::shared_ptr<SignalBus> signalBus_;
    std::shared_ptr<IHandleUserDataServices> handleUserDataServices_;
    ApplicationPauseSignal applicationPauseSignal_;
    UpdateTimeAfterFocusSignal updateTimeAfterFocusSignal_;
    ApplicationQuitSignal applicationQuitSignal_;
    Clock clock_;
    double timeBeforeAppPause_;
};

} // namespace framework
