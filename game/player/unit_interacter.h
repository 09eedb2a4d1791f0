/*
 * Declares a scene component that tracks what the player targets and holds, and exposes the
 * resulting actions through IContextActions. Its services are shared pointers, six of them handed
 * in by Inject, so injection has to come before code that dereferences them. Targets, the held
 * item and the skin are engine::Weak members instead, so their objects are not owned here. Signals
 * for death, teleport and mini-game transitions arrive in small inline handlers that pass on to
 * OnDropItem, RemoveCullingCurrentHoldingItem or, through a pair of handlers, both.
 */
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/routine_handle.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/items/item_outline.h"
#include "game/items/raycast_service.h"
#include "game/player/context_actions.h"
#include "game/player/player_signals.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/tables/food_blueprint.h"
#include "game/world/world_signals.h"

#include <array>
#include <memory>
#include <string>

namespace game {

// Forward declarations are enough because the header uses these types only in weak handles,
// pointers and references; a source file that reaches into one needs its full definition.
class FeeddableItem;
class GrabbableItem;
class IRatChildTarget;
class PlayerControl;
class PlayerSkin;
class UnitBase;
class WeaponBase;

// The rat's hand and eyes: each frame it finds the one unit in reach (an item to grab, a rat child to feed or
// dress as), shows the matching context buttons, and carries out the context actions. It also puts handed-over
// food and weapons in the paws.
class UnitInteracter : public framework::InjectableComponent<UnitInteracter>, public IContextActions {
public:
    // Also the length of unitColliders, so raising it enlarges that array in each instance.
    static constexpr int MaxUnitsNearby = 3;
    static constexpr float HandOverDelay = 0.5f;
    static constexpr float AimDistance = 300.0f;
    static constexpr int FeedMaxLevel = 14;
    // One above FeedMaxLevel: read as inclusive bounds, 14 and 15 neither overlap nor leave a gap.
    // Moving one alone would let a level satisfy both or neither.
    static constexpr int SkinMinLevel = 15;

    // Takes the pointers by value and moves them in, so a caller that passes temporaries pays for
    // no extra reference counting. A second call replaces all six services but leaves targets and
    // held items as they were.
    void Inject(std::shared_ptr<IRaycastService> raycast, std::shared_ptr<IComponentLocatorService> locator,
                std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<framework::IGameAssets> assets, std::shared_ptr<FoodBlueprint> foods) {
        raycastService = std::move(raycast);
        componentLocatorService = std::move(locator);
        signalBus = std::move(bus);
        localDataHandleService = std::move(localData);
        gameAssets = std::move(assets);
        foodBlueprint = std::move(foods);
    }

    std::shared_ptr<IRaycastService> raycastService;
    std::shared_ptr<IComponentLocatorService> componentLocatorService;
    // Set by the world when an outline service is registered; without one nothing is highlighted.
    std::shared_ptr<IItemOutline> outlineMeshMeshServices;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::shared_ptr<FoodBlueprint> foodBlueprint;
    engine::Weak<PlayerControl> playerControl;
    float grabObjectDistance = 1.0f;
    float throwForce = 500.0f;
    engine::ForceMode throwForceMode = engine::ForceMode::Force;
    // The three masks start at 0, with no layer bit set, so they need real values from setup
    // before they can match a layer.
    engine::LayerMask interactableMask = 0;
    engine::LayerMask obtacleRaycastMask = 0;
    engine::LayerMask notGrabbleMask = 0;
    engine::Weak<UnitBase> selectedRatChild;
    engine::Weak<GrabbableItem> currentSelectedItem;
    engine::Weak<GrabbableItem> grabbedItem;
    // Stored apart from grabbedItem, so code that changes one has to keep the other in step.
    bool isHoldingItem = false;
    // Raw, non-owning pointers that start null. A slot does not clear itself when its collider is
    // destroyed, so an old entry must not be dereferenced in a later frame.
    std::array<engine::Collider*, MaxUnitsNearby> unitColliders{};
    int unitNearbyCount = 0;
    // The leading :: is needed because the member has the same name as its class; inside this
    // class the plain name means the member.
    engine::Weak<::game::FeeddableItem> FeeddableItem;
    engine::Weak<WeaponBase> WeaponItem;
    engine::Vector3 ThrowDirection{0.0f};
    float DelayThrow = 0.3f;
    float JumpThrowPower = 2.0f;
    engine::Weak<PlayerSkin> Skin;
    std::int32_t CurrentSkinID = 0;
    std::string FoodNameInfo;
    std::string FoodRewardInfo;

    // IContextActions
    bool IsOffered(ButtonType button) const override;
    ContextActionType CurrentAction() const override;
    void Perform(ContextActionType action) override;

    // Has the same parameter type as AchievementHandleService::IncreaseAchievementByContext, so a
    // ContextActionType sent over the bus can serve both the action and its achievement count.
    void HandleContextButton(const ContextActionType& action);
    void TrySelectItem();
    void TrySelectUnit(engine::GameObject& object);
    bool CanFeed() const;
    void OnGrabItem();
    void OnThrowItem();
    void OnDropItem();
    void FeedRat();
    IRatChildTarget* SelectedRatChild() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // Declared without a body, so a source file that calls it must also see the template's
    // definition or linking fails.
    template <typename T>
    T* find(engine::GameObject& object) const;
    void Activate(ButtonType button);
    void Deactivate(ButtonType button);
    void refreshCurrentAction();

    void OnDeselectItem();
    void OnRaycastItem(UnitBase& unit);
    void TryAddOutline(GrabbableItem* item);
    void RemoveOutline(GrabbableItem* item) const;
    void CheckSkinUsing();
    void ReleaseThrow();
    void FeedWith(std::int32_t ratId);
    void RecycleWeaponAfterUse(const RecycleWeaponAfterUseSignal& signal);
    void StartGetFood();
    // An ordered food comes with its notice sound; a reward takes the highlighted item's place.
    void SpawnFoodInHand(const std::string& key, bool ordered);
    // Returns a reference, so unlike find it cannot report absence by null; the object must exist
    // when this is called.
    engine::GameObject& rat() const;
    void FaceTowards(engine::Vector3 point);
    void OnRaycast(const engine::ColliderHit& hit);
    void OnMissRaycastItem();

    void FeedRatWithId(const FeedTutorialSignal& signal);
    // Death has two handlers, this one for the drop and CullingOnDie for the culling; neither
    // calls the other, so both need subscribing.
    void DropOnDie(const OnPlayerDie&) { OnDropItem(); }
    void CullingOnDie(const OnPlayerDie&) { RemoveCullingCurrentHoldingItem(); }
    // Copies the name into the component, so it stays readable after the signal is gone;
    // FoodRewardInfo is not touched.
    void GetFoodInfo(const GetInfoFoodRequireSignal& signal) { FoodNameInfo = signal.FoodRequireName; }
    // Unlike death and the mini-game transition, teleporting has no matching drop handler here.
    void CullingOnTeleport(const OnStartTeleport&) { RemoveCullingCurrentHoldingItem(); }
    void DropOnMiniGame(const StartTransitionMiniGame&) { OnDropItem(); }
    void CullingOnMiniGame(const StartTransitionMiniGame&) { RemoveCullingCurrentHoldingItem(); }
    void SpawnFoodReward(const GetFoodRewardInfoSignal& signal);
    void OnEquipItemReward(const OnEquipWeaponSignal& signal);
    void RemoveCullingCurrentHoldingItem();

    // Starts all false. Indexes must stay within 0 to 15, since operator[] on std::array does no
    // range check.
    std::array<bool, 16> shown_{};
    ContextActionType current_ = ContextActionType::None;
    engine::RoutineHandle release_;
    engine::RoutineHandle handOver_;
    engine::AssetHandle foodLoad_;
    engine::Connection pickupKey_;
    engine::Connection throwKey_;
    bool subscribed_ = false;
};

} // namespace game
