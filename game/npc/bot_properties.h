#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "game/npc/anim_base.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_nav_mesh_handler.h"
#include "game/npc/bot_parts.h"
#include "game/npc/counter_time.h"
#include "game/npc/field_of_view.h"

#include <memory>

namespace game {

class ChiefBehaviourController;
class CustomerBehaviourController;

// The base of one kind's behaviours: a countdown of its own, and the character's parts fetched from the
// controller's object on every entry (InitComponents, called first thing there), since a behaviour object may
// be moved to another character between entries.
//
// The kind's tuning asset comes from its controller through `BotDataConfigOf(const Controller&)`, a free
// function declared next to each controller (found by argument-dependent lookup), returning
// std::shared_ptr<const Config>.
template <typename Controller, typename Config>
class BotProperties : public engine::Component {
public:
    CounterTime counterTime;
    engine::Weak<Controller> bot;
    engine::Weak<AnimBase> animBase;
    engine::Weak<BotNavMeshHandler> botNavMeshHandler;
    engine::Weak<FieldOfView> fieldOfView;
    std::shared_ptr<const Config> dataConfig;

    void InitComponents(BotBehaviourController& controller) {
        engine::GameObject& character = controller.gameObject();
        Controller* kind = character.getComponent<Controller>();
        bot = kind;
        animBase = character.getComponent<AnimBase>();
        botNavMeshHandler = character.getComponent<BotNavMeshHandler>();
        fieldOfView = character.getComponent<FieldOfView>();
        dataConfig = kind ? BotDataConfigOf(*kind) : nullptr;
    }
};

using ChiefProperties = BotProperties<ChiefBehaviourController, ChiefDataConfig>;
using CustomerProperties = BotProperties<CustomerBehaviourController, CustomerDataConfig>;

} // namespace game
