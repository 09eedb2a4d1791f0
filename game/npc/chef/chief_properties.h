#pragma once

#include "engine/scene/component.h"
#include "engine/tasks/routine_handle.h"
#include "game/npc/bot_properties.h"
#include "game/npc/chef/chief_behaviour_controller.h"

namespace game {

// What the chef's behaviours share beyond their parts: the chef found from the behaviour's own object (for calls
// made before the behaviour was first entered, such as the hit entry's direct reaction), and a few moves.
class ChiefBehaviourBase : public ChiefProperties {
public:
    // The chef this behaviour belongs to (parts fetched on the way), found from the behaviour's parent when the
    // behaviour has not been entered yet.
    ChiefBehaviourController* Chef();

protected:
    // Stop walking: the agent's path cleared.
    void StopWalking();
    // Stand still: the chef's own position as the destination, which also drops any arrival callback.
    void StandStill();
    void CrossFade(std::string_view state, float seconds = 0.5f);
    // Turn to look at the point (target x, y, target z) with y the given height.
    void LookAtFlat(const engine::GameObject& target, float y);
    const ChiefDataConfig& Config() const;
};

} // namespace game
