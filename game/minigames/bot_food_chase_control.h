#pragma once

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collision_listeners.h"
#include "engine/scene/weak.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/world/state_machine.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A runner of the food-chase stage: it stands idle until play starts, then wanders the "Food Chase" area in short
// runs with pauses, until the rat touches it (one unit of progress) or the stage hides it. Its parts are found by
// name below it: "Body", and the faces under "Faces".
class BotFoodChaseControl : public framework::InjectableComponent<BotFoodChaseControl>,
                            public engine::ITriggerListener {
public:
    static constexpr const char* AreaName = "Food Chase";
    static constexpr const char* EffectKey = "VFX_Food_Glow";
    static constexpr const char* CollectSound = "SFX_Collect";
    static constexpr float SampleRange = 10.0f;

    enum class State { Idle, Patrol };

    BotFoodChaseControl();
    BotFoodChaseControl(const BotFoodChaseControl& other);
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BotFoodChaseControl>(*this); }

    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<framework::IGameAssets> assets) {
        signalBus = std::move(bus);
        gameAssets = std::move(assets);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    engine::Weak<engine::NavMeshAgent> Agent;
    float MoveSpeed = 3.0f;
    float TimeToNextMove = 1.0f;
    float NextMoveCounter = 0.0f;
    bool Caught = false;
    bool CanMove = false;
    engine::Weak<engine::Animator> Animator;
    std::string CurrentAnim;
    engine::Weak<engine::GameObject> Body;
    engine::Weak<engine::GameObject> CaughtVFX;
    std::vector<engine::Weak<engine::GameObject>> FaceList;

    void OnStartRunning(const OnStartMiniGameSignal& signal);
    void onTriggerEnter(engine::Collider& other) override;
    State CurrentState() const { return stateMachine_.CurrentState(); }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void AddStates();
    void PatrolEnter();
    void PatrolUpdate();
    void IdleEnter();
    void IdleUpdate();
    void CrossFade(const std::string& state, float seconds);
    int AreaMask() const;
    engine::Task<void> Begin();

    StateMachine<State> stateMachine_;
    bool subscribed_ = false;
};

} // namespace game
