#pragma once

#include "framework/di/container.h"

#include <memory>
#include <vector>

namespace framework {

// Drives the framework's lifecycle interfaces of one scope, in registration order. It is the scope's
// start, tick, late-tick, fixed-tick and dispose receiver. An exception from one service ends that pass
// and goes on to the container, which logs it.
class ContainerAdapter : public di::IStartable,
                         public di::ITickable,
                         public di::ILateTickable,
                         public di::IFixedTickable,
                         public di::IDisposable {
public:
    using Dependencies = di::Deps<di::Scope>;

    explicit ContainerAdapter(std::shared_ptr<di::Scope> scope);

    void Start() override;
    void Tick() override;
    void LateTick() override;
    void FixedTick() override;
    void Dispose() override;

private:
    // Filled once: a built scope takes no further registrations.
    const std::vector<std::shared_ptr<IInitializable>> initializables_;
    const std::vector<std::shared_ptr<framework::ITickable>> tickables_;
    const std::vector<std::shared_ptr<framework::ILateTickable>> lateTickables_;
    const std::vector<std::shared_ptr<framework::IFixedTickable>> fixedTickables_;
    const std::vector<std::shared_ptr<ILateDisposable>> lateDisposables_;
};

} // namespace framework
