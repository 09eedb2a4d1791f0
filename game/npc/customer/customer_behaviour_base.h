#pragma once

#include "game/npc/bot_properties.h"
#include "game/npc/customer/customer_behaviour_controller.h"

#include <functional>
#include <string_view>

namespace engine {
class NavMeshAgent;
}

namespace game {

// What every customer behaviour does with the customer's parts (fetched on each entry by InitComponents).
class CustomerBehaviourBase : public CustomerProperties {
protected:
    // The customer entered last; a behaviour runs only while its customer exists.
    CustomerBehaviourController& Customer() const;
    // The customer's tuning (a new asset's values until the customer has one).
    const CustomerDataConfig& Config() const;
    void CrossFade(std::string_view state, float seconds = 0.5f) const;
    // Walks to the object, taking its facing on arrival, and runs `arrived` there.
    void WalkTo(engine::GameObject* target, std::function<void()> arrived = {}) const;
    void StopWalking() const;
    engine::NavMeshAgent* Agent() const;
};

} // namespace game
