#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"

#include <memory>
#include <vector>

namespace game {

// Keeps parts of the world hidden until the tutorial ends (and others hidden once it has). The chain's last step
// announces the end to returning players too, so their hidden objects come back a moment after the world loads.
class TutorialManager : public framework::InjectableComponent<TutorialManager> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::vector<engine::Weak<engine::GameObject>> disableBeforeTut;
    std::vector<engine::Weak<engine::GameObject>> disableAfterTut;

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnTutorialComplete();
    bool subscribed_ = false;
};

// Follows a target at an offset, each frame; nothing follows while no target is set.
class ArrowHintMoving : public engine::Component {
public:
    engine::Weak<engine::GameObject> target;
    engine::Vector3 offset{0.0f};

    void SetTarget(engine::GameObject* newTarget, engine::Vector3 newOffset);

protected:
    void update() override;
};

// Marks the place of the rat house's door lock in the world; it has no behaviour.
class MouseDoorLockTrigger : public engine::Component {};

} // namespace game
