#pragma once

#include "engine/physics/collision_listeners.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/progress_signals.h"
#include "game/tables/decor_blueprint.h"
#include "game/tables/door_blueprint.h"
#include "game/tables/wall_blueprint.h"
#include "game/world/room_culling.h"
#include "game/world/world_signals.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

// One placeable decoration of the rat house.
struct DecorItem {
    std::int32_t id = 0; // the decoration table's row id
    engine::Weak<engine::GameObject> item;
    engine::Weak<engine::GameObject> itemReview; // a see-through copy shown while the item is locked
    engine::Weak<engine::GameObject> lookAtPoint;
};

// The door of the rat house: swings open away from the rat walking through and wakes the rooms on the side it
// comes from, hiding the side it leaves once the leaf has swung shut.
class RatDoor : public framework::InjectableComponent<RatDoor>, public engine::ITriggerListener {
public:
    void Inject(std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<framework::SignalBus> bus) {
        localDataHandleService = std::move(localData);
        signalBus = std::move(bus);
    }

    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::shared_ptr<framework::SignalBus> signalBus;
    // The door in place; its first child's first child is the leaf that swings.
    engine::Weak<engine::GameObject> door;
    engine::Weak<engine::GameObject> player;
    engine::LayerMask triggerMask = ~0u;
    std::vector<engine::Weak<MeshCollector>> meshOutside;
    std::vector<engine::Weak<MeshCollector>> meshInside;
    bool isLocked = false;

    void OnChangeDoor(engine::GameObject& doorObject, bool tween);
    void OnLockDoor(const LockDoorSignal& signal);
    // Which side of the door line a point is on: > 0 one side, otherwise the other.
    float SideOf(engine::Vector3 position) const;
    engine::GameObject* Leaf() const;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Tween swing_;
    engine::Tween popIn_;
    bool subscribed_ = false;
};

// Shows the rat house's unlocked decorations, puts the chosen wall covering and door in place, follows the decor
// shop's unlocks and previews and points the camera at what the shop shows.
class RatHouseDecor : public framework::InjectableComponent<RatHouseDecor> {
public:
    void Inject(std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<DecorBlueprint> decors,
                std::shared_ptr<DoorBlueprint> doors, std::shared_ptr<WallBlueprint> walls,
                std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<framework::IGameAssets> assets) {
        localDataHandleService = std::move(localData);
        decorBlueprint = std::move(decors);
        doorBlueprint = std::move(doors);
        wallBlueprint = std::move(walls);
        signalBus = std::move(bus);
        gameAssets = std::move(assets);
    }

    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::shared_ptr<DecorBlueprint> decorBlueprint;
    std::shared_ptr<DoorBlueprint> doorBlueprint;
    std::shared_ptr<WallBlueprint> wallBlueprint;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<framework::IGameAssets> gameAssets;

    engine::Weak<RatDoor> ratDoor;
    std::int32_t currentDoor = 0;
    std::int32_t currentWallId = 1;
    engine::Weak<engine::GameObject> currentWall;
    engine::Weak<engine::GameObject> wallParent;
    std::vector<DecorItem> items;
    engine::MaterialRef reviewMaterial;
    engine::Weak<engine::GameObject> targetParent;
    engine::Weak<engine::GameObject> reviewParent;
    bool useReview = true;
    engine::Weak<engine::GameObject> middlePoint;
    engine::Weak<engine::GameObject> defaultPoint;
    engine::Weak<engine::GameObject> doorPoint;
    engine::Weak<engine::GameObject> doorPos;
    engine::Weak<engine::GameObject> wallPoint;
    engine::Weak<engine::GameObject> wallPos;

    void OnUnlock(const UnlockDecorSignal& signal);
    void OnSelect(const SelectDecorSignal& signal);
    void OnChangeTab(const OnChangeDecorTabSignal& signal);
    void OnShowAll(const UnlockDecorCheatSignal& signal);

    engine::Task<void> LoadWall(std::int32_t id);
    engine::Task<void> LoadDoor(std::int32_t id, bool tween);

    // Authoring helpers: the item list from targetParent's children (ids 1, 2, 3 ...), and the preview copies.
    void ClearList() { items.clear(); }
    void AddItemToList();
    void GenerateReviewItem();
    void TransparentItem(engine::GameObject& copy) const;

protected:
    void start() override;
    void onDestroy() override;

private:
    const DecorItem* findItem(std::int32_t id) const;
    void onShopItem(std::int32_t id, TabType tab, bool unlocked);
    void popIn(engine::GameObject& object);
    void chooseDecor(const engine::Weak<engine::GameObject>& look, const engine::Weak<engine::GameObject>& stand,
                     TabType tab);
    engine::Task<engine::GameObject*> spawnTemplate(std::string key, engine::GameObject* parent);
};

// The rat house's volume: tells the heads-up display and the danger logic when the rat is at home.
class DecorAvailableRange : public framework::InjectableComponent<DecorAvailableRange>,
                            public engine::ITriggerListener {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<framework::SignalBus> signalBus;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool isPlayer(engine::Collider& other) const;
};

} // namespace game
