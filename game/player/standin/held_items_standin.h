#pragma once

// What the player's hub and hand need of the weapons until they are built: a weapon is a grabbable item with a
// name, a use and an aim. The weapon subsystem replaces these with its own classes under the same names.
#include "game/items/grabbable_item.h"
#include "game/tables/game_enums.h"

namespace game {

class PlayerControl;

class WeaponBase : public GrabbableItem {
public:
    WeaponBase() {
        itemType = ::game::ItemType::Weapon;
        RigType = RiggingType::Weapon;
    }
    WeaponBase(const WeaponBase& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WeaponBase>(*this); }

    ::game::WeaponName WeaponName{};
    engine::Weak<PlayerControl> Player;
    // The rat turns with the camera while it holds this weapon.
    bool NeedRotateFollow = false;
    virtual void Use() {}
    // An explode weapon whose countdown runs cannot be handed over again.
    virtual bool IsCountingDownToExplode() const { return false; }
};

class WeaponShotBase : public WeaponBase {
public:
    WeaponShotBase() = default;
    WeaponShotBase(const WeaponShotBase& other) = default;
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<WeaponShotBase>(*this); }
    virtual void UpdateRaycast() {}
};

} // namespace game
