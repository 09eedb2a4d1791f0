#pragma once

#include "engine/scene/weak.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/scenes/event_system.h"

#include <memory>

namespace game {

// Switches pointer input off and on by switching the input event system.
class LockInputService : public framework::IInitializable {
public:
    using Dependencies = framework::di::Deps<framework::SignalBus, EventSystem>;

    LockInputService(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<EventSystem> eventSystem)
        : signalBus_(std::move(signalBus)), eventSystem_(eventSystem.get()) {}

    void Initialize() override {}
    // True: pointer input is dispatched; false: it is not.
    void SetLockInput(bool value) {
        if (auto* system = eventSystem_.get()) {
            system->setEnabled(value);
        }
    }

private:
    std::shared_ptr<framework::SignalBus> signalBus_;
    engine::Weak<EventSystem> eventSystem_;
};

} // namespace game
