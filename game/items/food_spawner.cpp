#include "game/items/food_spawner.h"

#include "engine/core/engine.h"
#include "engine/tasks/timed_call.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/item_pool.h"

#include <memory>

namespace game {

void FoodSpawner::start() {
    canSpawnFood = true;
    LoadTemplates();
    StartCapping();
}

// Each spot's template is the asset under its name; the set is filled once every spot's load has ended.
void FoodSpawner::LoadTemplates() {
    if (!gameAssets) {
        Respawn();
        return;
    }
    auto pending = std::make_shared<std::size_t>(foodPos.size());
    engine::Weak<FoodSpawner> self(this);
    auto oneDone = [self, pending] {
        if (--*pending == 0 && self) {
            self->Respawn();
        }
    };
    if (foodPos.empty()) {
        Respawn();
        return;
    }
    for (std::size_t i = 0; i < foodPos.size(); ++i) {
        auto handle = LoadItemTemplate(*gameAssets, foodPos[i].templateName, [self, i](engine::GameObject& root) {
            if (self && i < self->foodPos.size()) {
                self->foodPos[i].template_ = root;
            }
        });
        handle.onCompleted([oneDone](const engine::AssetHandle&) { oneDone(); });
        handles_.push_back(handle);
    }
}

void FoodSpawner::StartCapping() {
    engine::Weak<FoodSpawner> self(this);
    capping_ = engine::invokeAfter(*this, RefillSeconds, [self] {
        if (self) {
            self->canSpawnFood = true;
            self->StartCapping();
        }
    });
}

void FoodSpawner::onTriggerEnter(engine::Collider& other) {
    if ((triggerMask & (1u << other.gameObject().layer())) == 0) {
        return;
    }
    player = other.gameObject();
    Respawn();
}

void FoodSpawner::onTriggerExit(engine::Collider& other) {
    if (player.get() == &other.gameObject()) {
        player.reset();
    }
}

void FoodSpawner::Respawn() {
    if (!canSpawnFood) {
        return;
    }
    canSpawnFood = false;
    for (FoodPos& spot : foodPos) {
        const GrabbableItem* current = spot.currentItem.get();
        if (current && !current->gotGrabbed && current->gameObject().activeInHierarchy()) {
            continue;
        }
        engine::GameObject* prefab = spot.template_.get();
        const engine::GameObject* at = spot.pos.get();
        if (!prefab || !at || !framework::ObjectPoolManager::Instance) {
            continue; // a template that has not loaded is skipped
        }
        engine::GameObject* food = framework::ObjectPoolExtensions::SpawnWithAutoInject(
            prefab, at->transform().position(), engine::identityRotation());
        spot.currentItem = food ? food->getComponent<GrabbableItem>() : nullptr;
    }
}

void FoodSpawner::SpawnFood() {
    for (FoodPos& spot : foodPos) {
        engine::GameObject* at = spot.pos.get();
        if (const engine::GameObject* prefab = spot.template_.get(); prefab && at) {
            engine().instantiate(*prefab, at->transform().position(), at->transform().rotation(), at);
        }
    }
}

} // namespace game
