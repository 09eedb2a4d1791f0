/*
 * Fills item spots and serves weapon requests, along two separate paths. For the spots, start
 * loads the templates and Respawn fills them, then does so again whenever the player enters the
 * trigger. For weapons, GetItemSpawner answers the signal with a weapon it already lists or with a
 * fresh copy, and both ways end in HandOver. Loads may finish late, so their callbacks check a
 * weak reference first.
 */
#include "game/items/element_spawner.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/item_pool.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/tables/game_constants.h"

#include <algorithm>
#include <memory>

namespace game {

void ElementSpawner::start() {
    LoadTemplates();
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&ElementSpawner::GetItemSpawner>(this);
    }
}

void ElementSpawner::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&ElementSpawner::GetItemSpawner>(this);
    }
}

void ElementSpawner::LoadTemplates() {
    // Without assets the spots are filled from whatever templates they already hold.
    if (!gameAssets) {
        Respawn();
        return;
    }
    // One key per spot, in spot order, so the index handed to the callback picks the spot.
    std::vector<std::string> keys;
    for (const ItemPos& spot : itemPos) {
        keys.push_back(spot.TemplateName);
    }
    engine::Weak<ElementSpawner> self(this);
    handles_ = LoadSpotTemplates(
        *gameAssets, keys,
        [self](std::size_t i, engine::GameObject& root) {
            if (self && i < self->itemPos.size()) {
                self->itemPos[i].Template = root;
            }
        },
        [self] {
            if (self) {
                self->Respawn();
            }
        });
}

void ElementSpawner::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        Respawn();
    }
}

void ElementSpawner::Respawn() {
    for (ItemPos& spot : itemPos) {
        const GrabbableItem* current = spot.CurrentItem.get();
        // Being active is the only test, so an item carried away still holds its spot; an inactive
        // or destroyed one is replaced.
        if (current && current->gameObject().activeInHierarchy()) {
            continue;
        }
        spot.CurrentItem = SpawnAtSpot(spot.Template.get(), spot.Pos.get(), true, true);
    }
}

void ElementSpawner::GetItemSpawner(const SpawnItemElementSignal& signal) {
    if (!HandsOverWeapons) {
        return;
    }
    auto found = std::find_if(CurrentWeaponSpawner.begin(), CurrentWeaponSpawner.end(), [&](const auto& w) {
        return w && w->WeaponName == signal.WeaponName;
    });
    if (found != CurrentWeaponSpawner.end()) {
        WeaponBase* weapon = found->get();
        // A listed weapon that is inactive or counting down to explode is not handed over; its
        // entry is dropped, not the weapon itself, and a new copy is loaded below.
        if (weapon->isActiveAndEnabled() && !weapon->IsCountingDownToExplode()) {
            HandOver(*weapon);
            return;
        }
        CurrentWeaponSpawner.erase(found);
    }
    if (!gameAssets || signal.ItemKey.empty()) {
        engine::log::warning("No weapon template to hand over for " + signal.ItemKey);
        return;
    }
    engine::Weak<ElementSpawner> self(this);
    weaponHandle_ = LoadItemTemplate(*gameAssets, signal.ItemKey, [self](engine::GameObject& root) {
        if (!self || !framework::ObjectPoolManager::Instance) {
            return;
        }
        engine::GameObject* copy =
            framework::ObjectPoolExtensions::SpawnWithAutoInject(&root, WeaponWaitPos, engine::identityRotation());
        WeaponBase* weapon = copy ? copy->getComponent<WeaponBase>() : nullptr;
        if (!weapon) {
            engine::log::warning("The template " + root.name() + " holds no weapon");
            return;
        }
        if (auto* body = weapon->Rb()) {
            body->setIsKinematic(true); // waits where it is instead of falling for ever
        }
        self->HandOver(*weapon);
        // Listed so that a later signal with this weapon's name can reuse it instead of loading
        // again.
        self->CurrentWeaponSpawner.emplace_back(weapon);
    });
}

void ElementSpawner::HandOver(WeaponBase& weapon) {
    if (!signalBus) {
        return;
    }
    signalBus->Fire(OnEquipWeaponSignal{&weapon});
    signalBus->Fire(RemoveCachedMesh{weapon.Colliders()});
}

// These copies are not stored in CurrentItem, so Respawn does not count them as filling a spot.
void ElementSpawner::SpawnItems() {
    for (ItemPos& spot : itemPos) {
        PlaceAtSpot(spot.Template.get(), spot.Pos.get());
    }
}

} // namespace game
