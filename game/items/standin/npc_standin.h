#pragma once

// The hit entry a thrown item calls on a character, until the characters' hit reactions are built; it then
// becomes the real one under the same name.
#include "engine/scene/component.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

class GrabbableItem;
class WeaponBase;

class BotListenerAction : public engine::Component {
public:
    virtual void GetHit(engine::GameObject* damageDealer, GrabbableItem* hitObject, WeaponBase* weapon) {
        (void)damageDealer;
        (void)hitObject;
        (void)weapon;
    }
};

} // namespace game
