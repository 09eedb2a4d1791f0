/*
 * Holds the routine steps of a visit, each entered through EnterBehaviour and ending by switching
 * the customer to the next. The usual path is the walk to the seat, waiting, eating and leaving by
 * the door, where the customer is recycled. A dish that disappears turns the path towards the door
 * early. The steps share their progress through the controller's flags, and each entry calls
 * InitComponents first because Customer, Agent and the other helpers rely on the parts it fetches.
 */
#include "game/npc/customer/customer_behaviours.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/feeddable_item.h"
#include "game/npc/customer/customer_behaviour_controller.h"

namespace game {

namespace {

constexpr int kEmoteNeutral = -1;
constexpr int kEmoteAngry = 1;
constexpr int kEmoteShocked = 4;
// Where a customer's feet are put when it gets up from its seat.
constexpr float kStandHeight = 0.1f;

// Changes only the height, to 0.1, and keeps x and z. The agent is switched on after the move, so
// it starts from the standing position rather than from the seat.
void standUpFromSeat(CustomerBehaviourController& customer, engine::NavMeshAgent* agent) {
    engine::Vector3 at = customer.transform().position();
    at.y = kStandHeight;
    customer.transform().setPosition(at);
    if (agent) {
        agent->setEnabled(true);
    }
}

} // namespace

void CustomerFindSeatBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    CrossFade("Walk");
    // The arrival callback may outlive the customer, so it holds a weak reference and does nothing
    // once the customer is gone.
    engine::Weak<CustomerBehaviourController> who(&customer);
    WalkTo(customer.currentEatPos.sitPos.get(), [who] {
        if (auto* c = who.get()) {
            c->SwitchBehaviour<CustomerSitWaitBehaviour>();
        }
    });
    customer.ChangeEmote(kEmoteNeutral);
}

void CustomerSitWaitBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    StopWalking();
    CrossFade("SitIn");
    // The agent is off while the customer is placed on the seat; ExitBehaviour turns it on again
    // through standUpFromSeat.
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setEnabled(false);
    }
    customer.SnapSitPos();
    customer.ChangeEmote(kEmoteNeutral);
    // The dish may have been served during the walk, when ServeFood does not start the meal
    // itself.
    if (customer.gotServeFood) {
        customer.SwitchBehaviour<CustomerEatingBehaviour>();
    }
}

void CustomerSitWaitBehaviour::ExitBehaviour(BotBehaviourController&) {
    stopRoutines();
    if (auto* customer = bot.get()) {
        standUpFromSeat(*customer, Agent());
    }
}

void CustomerEatingBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    // Leaving the waiting behaviour has put the customer at standing height, so it is placed on
    // the seat again.
    customer.SnapSitPos();
    // Only a used-up or reset timer is refilled. With an EatTime of 10, a customer interrupted
    // after 4 seconds comes back with 6 left.
    if (eatTime <= 0.0f) {
        eatTime = Config().EatTime;
    }
    CrossFade("Eating");
    customer.ChangeEmote(kEmoteNeutral);
    eating_ = true;
}

void CustomerEatingBehaviour::UpdateBehaviour(BotBehaviourController&) {
    CustomerBehaviourController* customer = bot.get();
    if (!customer || !eating_) {
        return;
    }
    eatTime -= static_cast<float>(engine().time().deltaTime);
    // Tested before the timer, so a dish grabbed on the very frame the meal would end counts as
    // taken, not as eaten.
    if (customer->gotServeFood && customer->FoodIsTaken()) {
        customer->SwitchBehaviour<CustomerTakenFoodBehaviour>();
        return;
    }
    if (eatTime <= 0.0f) {
        // The finished dish goes back to its pool rather than being destroyed, so the pool never holds a dead copy.
        if (auto* food = customer->currentFood.get()) {
            framework::ObjectPoolExtensions::Recycle(food->gameObject());
        }
        customer->currentFood = nullptr;
        // Must be set before the customer moves on: from here BackToIdle sends it out instead of
        // back to the plate.
        customer->doneEating = true;
        customer->SwitchBehaviour<CustomerLeaveFromSeatBehaviour>();
    }
}

void CustomerEatingBehaviour::ExitBehaviour(BotBehaviourController&) {
    eating_ = false;
    if (auto* customer = bot.get()) {
        standUpFromSeat(*customer, Agent());
    }
}

void CustomerLeaveFromSeatBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    // The seat is free for others from this moment, while the customer is still getting up.
    customer.LeaveRestaurant();
    leave_.stop();
    leave_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        CrossFade("StandUp");
        // Leaves half a second of scaled time for standing up before the walk starts.
        co_await engine::delay(0.5, engine::TimeKind::Scaled, token);
        CrossFade("Walk");
        CustomerBehaviourController& c = Customer();
        CustomerSitPos* seats = c.sitPos.get();
        engine::Weak<CustomerBehaviourController> who(&c);
        WalkTo(seats ? seats->door.get() : nullptr, [who] {
            if (auto* gone = who.get()) {
                gone->RecycleSelf();
            }
        });
    });
    if (customer.foodGotTaken) {
        customer.ChangeEmote(kEmoteShocked);
    }
}

void CustomerLeaveFromSeatBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Without this, a customer interrupted within the half second would still set off for the door
    // in the middle of its next behaviour.
    leave_.stop();
}

void CustomerLeaveWhileStandingBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    CrossFade("Walk");
    // Does nothing if the seat was already given back, so a customer sent here again after an
    // interruption just resumes its walk to the door.
    customer.LeaveRestaurant();
    CustomerSitPos* seats = customer.sitPos.get();
    engine::Weak<CustomerBehaviourController> who(&customer);
    WalkTo(seats ? seats->door.get() : nullptr, [who] {
        if (auto* gone = who.get()) {
            gone->RecycleSelf();
        }
    });
    customer.ChangeEmote(kEmoteAngry);
}

void CustomerTakenFoodBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    customer.currentFood = nullptr;
    // BackToIdle reads this flag, so it has to be set first; together with gotServeFood it leads
    // to leaving on foot.
    customer.foodGotTaken = true;
    customer.BackToIdle();
    customer.ChangeEmote(kEmoteAngry);
}

void CustomerBackToEatBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    CrossFade("Walk");
    // The dish may have vanished while the customer was away from the table, so it is checked
    // before walking back.
    if (customer.FoodIsTaken()) {
        customer.SwitchBehaviour<CustomerLeaveWhileStandingBehaviour>();
    } else {
        engine::Weak<CustomerBehaviourController> who(&customer);
        WalkTo(customer.currentEatPos.sitPos.get(), [who] {
            if (auto* c = who.get()) {
                c->SwitchBehaviour<CustomerEatingBehaviour>();
            }
        });
    }
    customer.ChangeEmote(kEmoteNeutral);
}

void CustomerIdleBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
}

void CustomerAngryBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Customer().currentEatPos = EatPos{};
}

} // namespace game
