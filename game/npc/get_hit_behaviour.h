#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/npc/bot_interfaces.h"

#include <functional>

namespace game {

// A plain hit behaviour a character may carry: it only blocks switching around an optional override action, and
// the character stays in it until something else switches it.
class GetHitBehaviour : public engine::Component, public IBotEnterBehaviour, public IGetHit {
public:
    std::function<void(engine::GameObject&)> OverrideGetHitReaction;
    void EnterBehaviour(BotBehaviourController& controller) override;
    void DoReactionByAngle() override {}
};

} // namespace game
