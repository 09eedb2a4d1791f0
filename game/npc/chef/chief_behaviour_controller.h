#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_parts.h"
#include "game/npc/field_of_view.h"
#include "game/npc/use_fov.h"

#include <memory>
#include <vector>

namespace game {

class LocalDataHandleService;
struct RemoveNpcTarget;

enum class ChiefBehaviorWork : std::int32_t {
    ChiefCleanUpBehavior = 0,
    ChiefCookBehavior = 1,
    ChiefPrepareBehavior = 2
};

// The chef: works in the kitchen (waiting for the tutorial, patrolling, cleaning, cooking and serving,
// preparing), turns what its sight reports into a sighting and a chase, a thrown item landing near into an
// alert, and hits into its reactions. Every time its object is enabled it starts over, waiting for the tutorial.
//
// The chase warning (PlayerBeingChasedSignal) is paired: the sighting raises it, and whatever takes the chef out
// of its chase (tired, giving up, back to patrol after an attack, a special reaction that ends in patrol, the
// object disabled) lowers it once.
class ChiefBehaviourController
    : public framework::InjectableComponent<ChiefBehaviourController, BotBehaviourController>,
      public IAlert,
      public IUseFOV {
public:
    static constexpr float kFirstPatrolSeconds = 90.0f;
    static constexpr float kShortSightFactor = 0.7f;

    void Inject(std::shared_ptr<SpecialReactionBlueprint> reactions, std::shared_ptr<framework::SignalBus> bus,
                std::shared_ptr<GameStateMachine> machine, std::shared_ptr<framework::IGameAssets> assets,
                std::shared_ptr<LocalDataHandleService> localData) {
        InjectBase(std::move(reactions), std::move(bus), std::move(machine), std::move(assets));
        localDataHandleService = std::move(localData);
    }

    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    engine::Weak<engine::GameObject> flyingPan;
    engine::Weak<engine::GameObject> plate;
    engine::Weak<engine::GameObject> towel;
    engine::Weak<BotChiefWorkAreaPosition> workArea;
    std::shared_ptr<const ChiefDataConfig> chiefDataConfig;
    // The restaurant's live customers, set by the restaurant; their controllers implement IChefCustomer.
    std::vector<engine::Weak<BotBehaviourController>> customers;
    engine::Weak<BotBehaviourController> currentCustomer;
    float patrolCappingTime = kFirstPatrolSeconds;
    engine::Weak<FieldOfView> fov;

    engine::GameObject* target() const override { return target_.get(); }
    void target(engine::GameObject* value) override { target_ = value; }
    // The sight saw something: remember it, and unless already chasing or reacting, go to the sighting.
    void SetTarget(engine::GameObject* seen) override;
    // A thrown item landed near: walk over to it, unless busy with the rat, reacting or waiting for the tutorial.
    void Alert(engine::Transform& alertPos) override;

    void StartCountingPatrol();
    void ResetState();
    void RemoveTarget() { target_ = nullptr; }
    void StopChase() {}
    // The full sight radius, after the short sight of a new world.
    void ResetFieldOfView();

    // The chase warning, raised once per chase and lowered once (see the class comment).
    void RaiseChaseWarning();
    void LowerChaseWarning();
    bool ChaseWarningRaised() const { return chaseWarning_; }

    // The customer the chef cooks for, when it is still there to be served: alive, active and still one of the
    // restaurant's customers.
    IChefCustomer* CustomerToServe() const;
    // Whether the current behaviour is one of these behaviour types.
    template <typename... Ts>
    bool CurrentIsAnyOf() const;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void BehaviourSwitched() override;

private:
    void OnRemoveNpcTarget(const RemoveNpcTarget&) { RemoveTarget(); }
    void FireChaseWarning(bool isChase);

    engine::Weak<engine::GameObject> target_;
    engine::RoutineHandle capping_;
    engine::RoutineHandle sightReset_;
    bool chaseWarning_ = false;
    bool subscribed_ = false;
};

// The chef's tuning for its behaviours (ChiefProperties).
inline std::shared_ptr<const ChiefDataConfig> BotDataConfigOf(const ChiefBehaviourController& chef) {
    return chef.chiefDataConfig;
}

template <typename... Ts>
bool ChiefBehaviourController::CurrentIsAnyOf() const {
    const engine::GameObject* current = currentBehaviour.get();
    return current && ((current->getComponent<Ts>() != nullptr) || ...);
}

} // namespace game
