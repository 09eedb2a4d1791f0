#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/graphic.h"
#include "framework/di/injectable_component.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_parts.h"
#include "game/npc/use_fov.h"

#include <memory>

namespace game {

// The restaurant's dog: wanders near its house, sits, sleeps and patrols; follows the rat it sees for a while
// (it never attacks), rests and walks home; looks at the spot where a thrown item lands. It carries no hit entry:
// it has no hit reaction.
class DogBehaviourController : public framework::InjectableComponent<DogBehaviourController, BotBehaviourController>,
                               public IUseFOV,
                               public IAlert {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<DogBehaviourController>(*this);
    }
    void Inject(std::shared_ptr<SpecialReactionBlueprint> reactions, std::shared_ptr<framework::SignalBus> bus,
                std::shared_ptr<GameStateMachine> machine, std::shared_ptr<framework::IGameAssets> assets) {
        InjectBase(std::move(reactions), std::move(bus), std::move(machine), std::move(assets));
    }

    DogDataConfig dogDataConfig;
    engine::Weak<engine::GameObject> dogHouseTransform;
    // A debug label over the dog naming its current behaviour.
    engine::Weak<engine::Text> behaviourTextTrenDau;

    engine::GameObject* target() const override { return target_.get(); }
    void target(engine::GameObject* value) override { target_ = value; }
    void SetTarget(engine::GameObject* seen) override;
    void Alert(engine::Transform& alertPos) override;
    // Shows the current behaviour object's name on the label.
    void ShowBehaviourName();

protected:
    void start() override;

private:
    bool ChasingOrResting() const;

    engine::Weak<engine::GameObject> target_;
};

} // namespace game
