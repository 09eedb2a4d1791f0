/*
 * Gives the customer behaviours guarded access to the parts of the customer they run on. A missing
 * animator or navigation handler makes the call do nothing, or gives a null agent, while a missing
 * customer is an error and throws.
 */
#include "game/npc/customer/customer_behaviour_base.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "game/npc/customer/customer_behaviour_controller.h"

#include <stdexcept>

namespace game {

CustomerBehaviourController& CustomerBehaviourBase::Customer() const {
    CustomerBehaviourController* customer = bot.get();
    if (!customer) {
        throw std::logic_error("The behaviour " + gameObject().name() + " belongs to no customer");
    }
    return *customer;
}

const CustomerDataConfig& CustomerBehaviourBase::Config() const {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for a behaviour that has no config.
    static const CustomerDataConfig fresh;
    return dataConfig ? *dataConfig : fresh;
}

void CustomerBehaviourBase::CrossFade(std::string_view state, float seconds) const {
    if (AnimBase* anim = animBase.get()) {
        anim->CrossFadeAnim(state, seconds);
    }
}

void CustomerBehaviourBase::WalkTo(engine::GameObject* target, std::function<void()> arrived) const {
    if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
        nav->SetNavMeshDestination(target, std::move(arrived), 0.0f, {}, false);
    }
}

void CustomerBehaviourBase::StopWalking() const {
    if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
        // A null destination is how the handler is told to stop.
        nav->SetNavMeshDestination(nullptr);
    }
}

engine::NavMeshAgent* CustomerBehaviourBase::Agent() const {
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    return nav ? nav->Agent() : nullptr;
}

} // namespace game
