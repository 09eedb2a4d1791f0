#pragma once

// What the items and the rat need of the characters until the NPC subsystem is built: the hit entry a thrown item
// calls, the alert a landing item raises, and the character's identity for the analytics. The NPC subsystem
// replaces these with its own classes under the same names.
#include "engine/scene/component.h"

#include <cstdint>

namespace engine {
class GameObject;
class Transform;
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

class IAlert {
public:
    virtual ~IAlert() = default;
    virtual void Alert(engine::Transform& source) = 0;
};

class BotBehaviourController : public engine::Component {
public:
    std::int32_t NpcID = 0;
    std::int32_t NpcType = 0; // Chef 1, Customer 2
};

} // namespace game
