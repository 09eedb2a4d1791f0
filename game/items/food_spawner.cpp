/*
 * Keeps a set of food spots stocked with pooled copies of their templates. Startup loads the
 * templates and then fills the spots; after that, a collider on the trigger mask entering the
 * trigger asks for a refill. Both paths end in Respawn, which spends canSpawnFood, and a repeating
 * timer grants it again.
 */
#include "game/items/food_spawner.h"

#include "engine/core/engine.h"
#include "engine/tasks/timed_call.h"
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
    std::vector<std::string> keys;
    for (const FoodPos& spot : foodPos) {
        keys.push_back(spot.templateName);
    }
    engine::Weak<FoodSpawner> self(this);
    handles_ = LoadSpotTemplates(
        *gameAssets, keys,
        [self](std::size_t i, engine::GameObject& root) {
            // Runs when a load ends, by which time the spawner may be gone or its spot list
            // shorter, hence both checks.
            if (self && i < self->foodPos.size()) {
                self->foodPos[i].template_ = root;
            }
        },
        [self] {
            if (self) {
                self->Respawn();
            }
        });
}

// The timer counts from start, not from the last refill, and grants do not add up: after two idle
// periods there is still one refill.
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
        // Grabbed food counts as taken even while it lies in the world, because dropping or
        // throwing it leaves gotGrabbed set.
        if (current && !current->gotGrabbed && current->gameObject().activeInHierarchy()) {
            continue;
        }
        // Food lies where it is put, upright and loose in the world.
        spot.currentItem = SpawnAtSpot(spot.template_.get(), spot.pos.get(), false, false);
    }
}

void FoodSpawner::SpawnFood() {
    for (FoodPos& spot : foodPos) {
        PlaceAtSpot(spot.template_.get(), spot.pos.get());
    }
}

} // namespace game
