/*
 * Declares handlers tied to a presenter class and the service that runs them when such a screen is
 * shown. A handler names its class through ScreenPresenter and does its work in
 * OnProcessScreenShow; the service compares that class with the presenter in each signal it
 * receives.
 */
#pragma once

#include "framework/app/log_service.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_signals.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace apptemplate {

// Something to do whenever one presenter class is shown.
class IPelmoraScreenShow {
public:
    virtual ~IPelmoraScreenShow() = default;
    // Must name the concrete presenter class, since the comparison is by exact type.
    virtual std::type_index ScreenPresenter() const = 0;
    virtual void OnProcessScreenShow() = 0;
};

// Leaves both pure methods to the derived handler and only keeps the log service for it.
class PelmoraBaseScreenShow : public IPelmoraScreenShow {
public:
    explicit PelmoraBaseScreenShow(std::shared_ptr<framework::ILogService> logService)
        : logService_(std::move(logService)) {}

protected:
    std::shared_ptr<framework::ILogService> logService_;
};

// Runs the handlers of each shown presenter's class, in list order.
class PelmoraScreenShowServices : public framework::IInitializable {
public:
    PelmoraScreenShowServices(std::vector<std::shared_ptr<IPelmoraScreenShow>> handlers,
                              std::shared_ptr<framework::SignalBus> signalBus)
        : handlers_(std::move(handlers)), signalBus_(std::move(signalBus)) {}

    void Initialize() override;
    void OnScreenShow(const framework::ScreenShowSignal& signal);

private:
    // Fixed at construction; a handler registered later is not picked up.
    const std::vector<std::shared_ptr<IPelmoraScreenShow>> handlers_;
    std::shared_ptr<framework::SignalBus> signalBus_;
};

void RegisterPelmoraScreenShowServices(framework::di::ContainerBuilder& builder);

} // namespace apptemplate
