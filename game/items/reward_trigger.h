#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/assets/asset_handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listeners.h"
#include "engine/scene/component.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/items/grabbable_item.h"
#include "game/player/player_signals.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace framework {
class IGameAssets;
}

namespace game {

class FoodBlueprint;
class IAdServices;
class LocalDataHandleService;
class QuestService;

// A place where the rat stands still for a moment to get something: given free the first time (for most
// spots) or after a watched rewarded advertisement. Then the lock breaks, a beam shows and the reward comes a
// second later. Every spot shares these steps and fills in its own.
class RewardTriggerBase : public engine::Component, public framework::IInjectable, public engine::ITriggerListener {
public:
    static constexpr float CountdownSeconds = 3.0f;

    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<IAdServices> adServices;
    std::shared_ptr<LocalDataHandleService> localData;
    std::shared_ptr<QuestService> quest;

    float TimeToAds = CountdownSeconds;
    bool IsLoadingAds = false;
    bool IsGetItem = false;
    engine::Weak<engine::Collider> Col;
    bool IsHasAds = true;
    bool NeedDisable = true;
    engine::Weak<engine::GameObject> Lock;
    engine::Weak<engine::GameObject> Crack;
    engine::Weak<engine::GameObject> Beam;
    float TimeToUnlock = 1.0f;
    engine::Weak<engine::TweenAnimation> TweenAnimation;
    engine::Weak<engine::LookAtConstraint> LookAtConstraint;
    engine::Weak<engine::GameObject> IconAds;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    virtual void OnAdsReward() {}
    virtual void OnGetReward();
    virtual void DelayGetReward();
    virtual void OnWaitDelayDone() {}
    virtual void SetupRewardTrigger();

protected:
    RewardTriggerBase() = default;
    RewardTriggerBase(const RewardTriggerBase& other);
    void start() override;
    void ShowIconAds() const;
    // Shows the placement's rewarded advertisement; the spot's reward comes only once it was watched.
    void AskForAd(const std::string& placement, std::function<void(RewardTriggerBase&)> onWatched);

private:
    engine::Tween crackStep_;
    engine::Tween unlockStep_;
};

// The gift box: a random food jumps out of it, and the box comes back 30 s later.
class RewardBoxTrigger : public RewardTriggerBase {
public:
    static constexpr float ComebackSeconds = 30.0f;

    RewardBoxTrigger() = default;
    RewardBoxTrigger(const RewardBoxTrigger& other)
        : RewardTriggerBase(other), SpawnPos(other.SpawnPos), JumpPos(other.JumpPos), Body(other.Body) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<RewardBoxTrigger>(*this); }
    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<FoodBlueprint> foodBlueprint;
    std::shared_ptr<framework::IGameAssets> gameAssets;
    engine::Weak<engine::GameObject> foodObject;
    engine::Weak<engine::GameObject> SpawnPos;
    engine::Weak<engine::GameObject> JumpPos;
    engine::Weak<engine::GameObject> Body;

    void OnAdsReward() override;
    void OnGetReward() override;
    void OnWaitDelayDone() override;

protected:
    void start() override;

private:
    void SpawnFood(engine::GameObject& prefab);
    engine::AssetHandle foodHandle_;
    engine::Tween jump_;
    engine::RoutineHandle comeback_;
};

// The vending machine: it opens, once per world life.
class VendingMachineTrigger : public RewardTriggerBase {
public:
    VendingMachineTrigger() = default;
    VendingMachineTrigger(const VendingMachineTrigger& other) : RewardTriggerBase(other), Anim(other.Anim) {}
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<VendingMachineTrigger>(*this);
    }

    engine::Weak<engine::Animator> Anim;
    bool isOpened = false;

    void OnAdsReward() override;
    void OnGetReward() override;
    void OnWaitDelayDone() override;

protected:
    void start() override;
};

// A vehicle's spot: always an advertisement, then the vehicle is unlocked through its scene events.
class VehicleRewardTrigger : public RewardTriggerBase {
public:
    VehicleRewardTrigger() = default;
    VehicleRewardTrigger(const VehicleRewardTrigger& other) = default;
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<VehicleRewardTrigger>(*this);
    }

    std::vector<std::function<void()>> ActiveCar;
    VehicleType Type = VehicleType::None;

    void OnAdsReward() override;
    void OnGetReward() override;

protected:
    void start() override;
};

// An item on a pedestal (a weapon, the jetpack, a gift box), released to be picked up.
class ItemRewardTrigger : public RewardTriggerBase {
public:
    ItemRewardTrigger() = default;
    ItemRewardTrigger(const ItemRewardTrigger& other) : RewardTriggerBase(other), ItemPos(other.ItemPos) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<ItemRewardTrigger>(*this); }

    engine::Weak<engine::GameObject> ItemPos;
    engine::Weak<GrabbableItem> CurrentItem;

    void OnAdsReward() override;
    void OnGetReward() override;
    void OnWaitDelayDone() override;
    void SetupRewardTrigger() override;

protected:
    void start() override;
};

// One pedestal of the spawner: where, the template's asset key, the copy spawned there and the pedestal's spot.
struct ItemRewardPos {
    engine::Weak<engine::GameObject> Pos;
    std::string TemplateName;
    engine::Weak<engine::GameObject> Template;
    engine::Weak<engine::GameObject> CurrentItem;
    engine::Weak<::game::ItemRewardTrigger> ItemRewardTrigger;
};

// Keeps its pedestals filled: when it starts, and each time the rat walks into its trigger.
class ItemRewardSpawner : public engine::Component, public framework::IInjectable, public engine::ITriggerListener {
public:
    ItemRewardSpawner() = default;
    ItemRewardSpawner(const ItemRewardSpawner& other)
        : engine::Component(other), ItemRewardPosList(other.ItemRewardPosList) {}
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<ItemRewardSpawner>(*this); }
    void InjectFrom(framework::di::Scope& scope) override;

    std::shared_ptr<framework::IGameAssets> gameAssets;
    std::vector<ItemRewardPos> ItemRewardPosList;

    void onTriggerEnter(engine::Collider& other) override;
    void Refill();

protected:
    void start() override;

private:
    std::vector<engine::AssetHandle> handles_;
};

} // namespace game
