#pragma once

#include "engine/core/math.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/customer/customer_behaviour_base.h"

#include <memory>
#include <string>

namespace game {

class QuestService;

// The rat seen: shouts and watches it while it stays in sight and 5 s after. A dish stolen from the customer's
// table during the alert turns it into a chase 1.5 s later, whatever kind of customer it is.
class CustomerAlertBehaviour
    : public framework::InjectableComponent<CustomerAlertBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotUpdateBehaviour,
      public IBotExitBehaviour {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<CustomerAlertBehaviour>(*this);
    }
    void Inject(std::shared_ptr<QuestService> quests) { quest = std::move(quests); }

    std::shared_ptr<QuestService> quest;
    float counterTime = 5.0f;
    float distanceToSit = 0.0f;
    bool stealFoodTriggerChase = false;
    bool gotOverride = false;
    engine::Vector3 targetPosIgnoreY{0.0f};

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Runs after the rat and attacks it within reach; out of chase time, or with the rat lost, it stops.
class CustomerChaseBehaviour
    : public framework::InjectableComponent<CustomerChaseBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotUpdateBehaviour,
      public IBotExitBehaviour,
      public IChase {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<CustomerChaseBehaviour>(*this);
    }
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Vector3 currentPosIgnoreY{0.0f};
    engine::Vector3 targetPosIgnoreY{0.0f};
    float chaseTime = 7.0f;
    float alertTime = 5.0f;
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

    engine::RoutineHandle attack_;
};

// A sound played each time the chase on the same object is entered.
class PlaySFXOnEnter : public engine::CloneableComponent<PlaySFXOnEnter> {
public:
    std::string sfxName;

protected:
    void start() override;
};

// Panic: runs around screaming for ChaosTime, knocking down the customers it bumps into.
class CustomerChaosBehaviour : public engine::CloneableComponent<CustomerChaosBehaviour, CustomerBehaviourBase>,
                               public IBotEnterBehaviour,
                               public IBotUpdateBehaviour,
                               public IBotExitBehaviour {
public:
    engine::Vector3 currentPosIgnoreY{0.0f};
    engine::Vector3 targetPosIgnoreY{0.0f};

    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    void PatrolDenChet();
};

// The end of a chase or a panic: lowers the chase warning, catches its breath for 5 s and resumes the visit.
class CustomerStopChaseBehaviour
    : public framework::InjectableComponent<CustomerStopChaseBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotExitBehaviour {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<CustomerStopChaseBehaviour>(*this);
    }
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    bool afterChase = false;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::RoutineHandle rest_;
};

// Knocked by a panicking customer: staggers for 1.5 s (switching blocked) and resumes its visit. The wait ends
// with the behaviour, so it can never switch a customer that has moved on to something else.
class CustomerGetHitByOtherCustomerBehaviour
    : public engine::CloneableComponent<CustomerGetHitByOtherCustomerBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotExitBehaviour {
public:
    engine::Weak<engine::GameObject> DamageDealer;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::RoutineHandle wait_;
};

// A hit by the rat: staggers by the blow's direction, then (after 1.5 s with switching blocked) chases the rat
// when the customer is of the aggressive kind, or panics. The wait ends with the behaviour: it never switches a
// customer that a special hit or the restaurant has moved on meanwhile.
class CustomerGetHitBehaviour : public engine::CloneableComponent<CustomerGetHitBehaviour, CustomerBehaviourBase>,
                                public IBotEnterBehaviour,
                                public IBotExitBehaviour,
                                public IGetHit {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
    // Plays the reaction and counts the hit; run by the hit entry and again by the entry.
    void DoReactionByAngle() override;

private:
    engine::RoutineHandle wait_;
};

// A special weapon's effect: plays the table row (animation, effect, sound, maybe running around) for its time
// with switching blocked, then chases or panics (when the hit triggers a chase) or resumes the visit.
class CustomerSpecialReactionBehaviour
    : public framework::InjectableComponent<CustomerSpecialReactionBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotExitBehaviour,
      public ISpecialReaction {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<CustomerSpecialReactionBehaviour>(*this);
    }
    void Inject(std::shared_ptr<framework::IGameAssets> assets) { gameAssets = std::move(assets); }

    std::shared_ptr<framework::IGameAssets> gameAssets;
    float PatrolTime = 0.0f;

    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
    void DoSpecialReaction(SpecialReaction reaction) override;

private:
    void Release();
    void PatrolDenChet();
    engine::Task<void> ShowEffect(std::string key, int run);

    engine::RoutineHandle reaction_;
    // Counts the runs: an effect that finishes loading after a newer run began is put back at once.
    int run_ = 0;
    bool runningAround_ = false;
};

} // namespace game
