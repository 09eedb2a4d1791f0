#pragma once

// What the player's hub needs of the held items, the weapons and the hand rigging, until those parts of the
// player are built: the item's rig kind, a weapon's use and aim, and the rig's equip and release. The held-item
// and weapon subsystems replace these with their own classes under the same names.
#include "engine/scene/component.h"

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

enum class RiggingType : std::int32_t { Weapon = 0, Item = 1 };
BOOST_DESCRIBE_ENUM(RiggingType, Weapon, Item)

class GrabbableItem : public engine::Component {
public:
    RiggingType RigType = RiggingType::Item;
};

class WeaponBase : public engine::Component {
public:
    // The rat turns with the camera while it holds this weapon.
    bool NeedRotateFollow = false;
    virtual void Use() {}
};

class WeaponShotBase : public WeaponBase {
public:
    virtual void UpdateRaycast() {}
};

class PlayerAnimationRigging : public engine::Component {
public:
    virtual void EquipItem(GrabbableItem&) {}
    virtual void UnEquipItem(float /*delayTime*/) {}
    bool IsClipping = false;
};

} // namespace game
