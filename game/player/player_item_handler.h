/*
 * Holds the state that the rest of the rat reads to learn what is in its paws. EquipItem() fills
 * it and UnequipItem() empties it, while a throw is marked separately by IsThrowingItem.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/player_animation_rigging.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/shell/services/component_locator_service.h"

#include <memory>

namespace game {

class PlayerControl;
class PlayerAnimationController;

// What the rat holds in its paws: an item in the item rig, or a weapon (and the shot weapon part of it).
class PlayerItemHandler : public framework::InjectableComponent<PlayerItemHandler> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<IComponentLocatorService> locator) {
        signalBus = std::move(bus);
        componentLocatorService = std::move(locator);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<IComponentLocatorService> componentLocatorService;
    engine::Weak<PlayerControl> playerControl;
    engine::Weak<PlayerAnimationController> playerAnimation;
    engine::Weak<PlayerAnimationRigging> animationRigging;
    engine::Weak<engine::GameObject> itemHolder;
    // Set for whatever is held; the two below are filled only for weapons, and the shot part may
    // be null even then.
    engine::Weak<GrabbableItem> CurrentItem;
    engine::Weak<WeaponBase> CurrentWeapon;
    engine::Weak<WeaponShotBase> CurrentShotWeapon;
    // While true, PlayerControl does not force idle when control is switched.
    bool IsThrowingItem = false;

    bool IsHoldingItem() const { return static_cast<bool>(CurrentItem); }
    bool IsHoldingWeapon() const { return static_cast<bool>(CurrentWeapon); }

    void EquipItem(GrabbableItem& item);
    void UnequipItem(float delayTime);
    void ThrowItem();
    // Lowers the flag alone; the held item is released by UnequipItem().
    void EndThrow() { IsThrowingItem = false; }
    void UseWeapon();
};

} // namespace game
