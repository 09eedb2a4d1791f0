#pragma once

#include "engine/core/math.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "framework/soundpool/audio_source_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/chef/chief_properties.h"

#include <memory>

namespace game {

// A thrown item landed near: look around, walk over to it, look around there, then patrol again. It has no exit
// step, so an interrupted alert leaves its stopping distance behind.
class ChiefAlertBehaviour : public ChiefBehaviourBase, public IBotEnterBehaviour, public IBotUpdateBehaviour {
public:
    engine::Weak<engine::Transform> alertPos;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
};

// The rat is seen: raise the chase warning, shout at it for 3 s while facing it, then chase.
class ChiefSpottedRatBehaviour : public framework::InjectableComponent<ChiefSpottedRatBehaviour, ChiefBehaviourBase>,
                                 public IBotEnterBehaviour,
                                 public IBotUpdateBehaviour {
public:
    static constexpr float kShoutSeconds = 3.0f;
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<framework::AudioSourceController> audioSource;
    engine::Vector3 targetPosIgnoreY{0.0f};
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
};

// Runs after the target; in reach and in sight it strikes (the rat dies), out of time it tires, and when the
// rat is lost for 5 s in a row it gives up.
class ChiefChasingBehaviour : public framework::InjectableComponent<ChiefChasingBehaviour, ChiefBehaviourBase>,
                              public IBotEnterBehaviour,
                              public IBotUpdateBehaviour,
                              public IBotExitBehaviour {
public:
    static constexpr float kFirstChaseSeconds = 7.0f;
    static constexpr float kAlertSeconds = 5.0f;
    static constexpr float kAttackHeight = 1.5f;

    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Vector3 currentPosIgnoreY{0.0f};
    engine::Vector3 targetPosIgnoreY{0.0f};
    float chaseTime = kFirstChaseSeconds;
    float alertTime = kAlertSeconds;
    bool isAlert = false;
    bool isChasing = false;
    bool isAtacking = false;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    void CountChase(bool withAnimation);
    void CountAlert();
    void StartAttack();
    engine::Task<void> Attack(engine::CancellationToken token);
    engine::RoutineHandle attack_;
};

// Out of breath after a long chase: lowers the chase warning, pants for 5 s, then patrols.
class ChiefTiredBehaviour : public framework::InjectableComponent<ChiefTiredBehaviour, ChiefBehaviourBase>,
                            public IBotEnterBehaviour,
                            public IBotExitBehaviour {
public:
    static constexpr float kTiredSeconds = 5.0f;
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<framework::AudioSourceController> audioSource;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::Task<void> Rest(engine::CancellationToken token);
    engine::RoutineHandle routine_;
};

// The rat got away: lowers the chase warning, stands there angry for StopChasingTime, then patrols.
class ChiefStopChasingBehaviour : public framework::InjectableComponent<ChiefStopChasingBehaviour, ChiefBehaviourBase>,
                                  public IBotEnterBehaviour,
                                  public IBotUpdateBehaviour,
                                  public IBotExitBehaviour {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<framework::AudioSourceController> audioSource;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

} // namespace game
