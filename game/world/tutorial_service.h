#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

// The tutorial chain's entry. A stand-in until the world subsystem brings the steps: it takes the chain's start
// and logs the step, as the chain does.
class TutorialService : public framework::IInitializable, public framework::di::IDisposable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus>;

    explicit TutorialService(std::shared_ptr<framework::SignalBus> signalBus) : signalBus_(std::move(signalBus)) {}

    void Initialize() override;
    void Dispose() override;

    int CurrentStep() const { return currentStep_; }

private:
    void OnStartTutorial(const StartTutorial& signal);

    std::shared_ptr<framework::SignalBus> signalBus_;
    int currentStep_ = 0;
    bool subscribed_ = false;
};

} // namespace game
