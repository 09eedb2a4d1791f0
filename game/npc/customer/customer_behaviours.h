#pragma once

#include "engine/tasks/routine_handle.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/customer/customer_behaviour_base.h"

namespace game {

// The visit's behaviours, in the order a visit runs them.

// Walks to the seat; sits down on arrival.
class CustomerFindSeatBehaviour : public engine::CloneableComponent<CustomerFindSeatBehaviour, CustomerBehaviourBase>,
                                  public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

// Sits and waits, without a time limit, for the chef's dish. A dish served while the customer was still on its
// way is eaten as soon as it sits down: otherwise it would wait for ever before it, as the chef cooks only for
// customers not yet served.
class CustomerSitWaitBehaviour : public engine::CloneableComponent<CustomerSitWaitBehaviour, CustomerBehaviourBase>,
                                 public IBotEnterBehaviour,
                                 public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;
};

// Eats for EatTime, watching the dish; an interrupted meal resumes with the time it had left.
class CustomerEatingBehaviour : public engine::CloneableComponent<CustomerEatingBehaviour, CustomerBehaviourBase>,
                                public IBotEnterBehaviour,
                                public IBotUpdateBehaviour,
                                public IBotExitBehaviour {
public:
    float eatTime = 0.0f;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void UpdateBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    // Entered from the seat's own entry, the meal could be stepped before it is entered; it counts only once
    // the meal has begun.
    bool eating_ = false;
};

// The meal done (or the dish stolen while it sat): frees the seat, stands up and walks out through the door.
class CustomerLeaveFromSeatBehaviour
    : public engine::CloneableComponent<CustomerLeaveFromSeatBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour,
      public IBotExitBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
    void ExitBehaviour(BotBehaviourController& controller) override;

private:
    engine::RoutineHandle leave_;
};

// Leaves from where it stands, angry.
class CustomerLeaveWhileStandingBehaviour
    : public engine::CloneableComponent<CustomerLeaveWhileStandingBehaviour, CustomerBehaviourBase>,
      public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

// The dish was stolen: forgets it and leaves.
class CustomerTakenFoodBehaviour : public engine::CloneableComponent<CustomerTakenFoodBehaviour, CustomerBehaviourBase>,
                                   public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

// Back to the seat after a reaction, to finish the meal (or out, when the dish is gone meanwhile).
class CustomerBackToEatBehaviour : public engine::CloneableComponent<CustomerBackToEatBehaviour, CustomerBehaviourBase>,
                                   public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

// Stands still; a template starts in it, and a customer with no free seat is parked in it.
class CustomerIdleBehaviour : public engine::CloneableComponent<CustomerIdleBehaviour, CustomerBehaviourBase>,
                              public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

class CustomerAngryBehaviour : public engine::CloneableComponent<CustomerAngryBehaviour, CustomerBehaviourBase>,
                               public IBotEnterBehaviour {
public:
    void EnterBehaviour(BotBehaviourController& controller) override;
};

} // namespace game
