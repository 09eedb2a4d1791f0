#include "game/items/element_spawner.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/item_pool.h"
#include "game/player/standin/held_items_standin.h"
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
    if (!gameAssets || itemPos.empty()) {
        Respawn();
        return;
    }
    auto pending = std::make_shared<std::size_t>(itemPos.size());
    engine::Weak<ElementSpawner> self(this);
    for (std::size_t i = 0; i < itemPos.size(); ++i) {
        auto handle = LoadItemTemplate(*gameAssets, itemPos[i].TemplateName, [self, i](engine::GameObject& root) {
            if (self && i < self->itemPos.size()) {
                self->itemPos[i].Template = root;
            }
        });
        handle.onCompleted([self, pending](const engine::AssetHandle&) {
            if (--*pending == 0 && self) {
                self->Respawn();
            }
        });
        handles_.push_back(handle);
    }
}

void ElementSpawner::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(ObjectTag::PlayerTag)) {
        Respawn();
    }
}

void ElementSpawner::Respawn() {
    for (ItemPos& spot : itemPos) {
        const GrabbableItem* current = spot.CurrentItem.get();
        if (current && current->gameObject().activeInHierarchy()) {
            continue;
        }
        engine::GameObject* prefab = spot.Template.get();
        engine::GameObject* at = spot.Pos.get();
        if (!prefab || !at || !framework::ObjectPoolManager::Instance) {
            continue; // a template that has not loaded is skipped
        }
        engine::GameObject* item = framework::ObjectPoolExtensions::SpawnWithAutoInject(
            prefab, at->transform().position(), at->transform().rotation());
        if (!item) {
            continue;
        }
        item->setParent(at, true);
        spot.CurrentItem = item->getComponent<GrabbableItem>();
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

void ElementSpawner::SpawnItems() {
    for (ItemPos& spot : itemPos) {
        engine::GameObject* at = spot.Pos.get();
        if (const engine::GameObject* prefab = spot.Template.get(); prefab && at) {
            engine().instantiate(*prefab, at->transform().position(), at->transform().rotation(), at);
        }
    }
}

} // namespace game
