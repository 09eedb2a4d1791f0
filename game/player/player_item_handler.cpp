/*
 * Equips and releases what the rat holds, keeping the hand rig, camera and animator flags in step
 * with it. An item's RigType picks the branch in both EquipItem() and UnequipItem(), so it must
 * not change while the item is held.
 */
#include "game/player/player_item_handler.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_control.h"
#include "game/shell/signals/camera_signals.h"

namespace game {
namespace {

WeaponShotBase* findShotWeapon(IComponentLocatorService* locator, engine::GameObject& object) {
    // The lookup is a template and so cannot be virtual; the concrete service is needed to call
    // it. Any other locator, or none, falls back to the object itself.
    if (auto* cached = dynamic_cast<ComponentLocatorService*>(locator)) {
        return cached->GetComponent<WeaponShotBase>(&object);
    }
    return object.getComponent<WeaponShotBase>();
}

} // namespace

void PlayerItemHandler::EquipItem(GrabbableItem& item) {
    // Set before the branches, so even an item that stops early below counts as held and can be
    // unequipped.
    CurrentItem = &item;
    if (item.RigType == RiggingType::Item) {
        if (auto* rig = animationRigging.get()) {
            rig->EquipItem(item);
        }
        if (signalBus) {
            signalBus->Fire(SwitchCameraSignal{CameraPlayerState::Default});
        }
        if (auto* animation = playerAnimation.get()) {
            animation->SetBool("isGrabItem", true);
        }
        return;
    }
    auto* weapon = item.gameObject().getComponent<WeaponBase>();
    if (!weapon) {
        return; // a weapon-rigged item that is no weapon is only stored
    }
    CurrentWeapon = weapon;
    if (auto* rig = animationRigging.get()) {
        rig->EquipItem(item);
    }
    if (signalBus) {
        signalBus->Fire(SwitchCameraSignal{CameraPlayerState::Weapon});
    }
    // Null for a weapon with no shot part, which also clears the one left from an earlier weapon.
    CurrentShotWeapon = findShotWeapon(componentLocatorService.get(), weapon->gameObject());
    if (auto* animation = playerAnimation.get()) {
        animation->SetBool("isHoldingGun", true);
    }
}

void PlayerItemHandler::UnequipItem(float delayTime) {
    GrabbableItem* item = CurrentItem.get();
    if (!item) {
        return;
    }
    if (auto* rig = animationRigging.get()) {
        rig->UnEquipItem(delayTime);
    }
    auto* animation = playerAnimation.get();
    if (item->RigType == RiggingType::Item) {
        if (animation) {
            animation->SetBool("isGrabItem", false);
        }
    } else {
        CurrentWeapon = nullptr;
        if (animation) {
            animation->SetBool("isHoldingGun", false);
        }
    }
    if (signalBus) {
        signalBus->Fire(SwitchCameraSignal{CameraPlayerState::Default});
    }
    // Cleared last, as the item's RigType was still needed to choose which animator flag to lower.
    CurrentItem = nullptr;
    CurrentShotWeapon = nullptr;
}

void PlayerItemHandler::ThrowItem() {
    if (!IsHoldingItem()) {
        return;
    }
    if (auto* player = playerControl.get()) {
        if (auto* body = player->Rigid.get()) {
            body->setVelocity(engine::Vector3{0.0f});
        }
    }
    // Only marks the throw and stops the body; the item stays held until UnequipItem(), and the
    // flag stays up until EndThrow().
    IsThrowingItem = true;
}

void PlayerItemHandler::UseWeapon() {
    if (auto* weapon = CurrentWeapon.get()) {
        weapon->Use();
    }
}

} // namespace game
