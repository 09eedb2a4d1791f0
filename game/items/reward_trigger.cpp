/*
 * Runs the spots that reward the rat for staying in their trigger. The trigger callbacks count
 * TimeToAds down and call OnAdsReward, which asks for an advertisement or goes straight to
 * OnGetReward. Except at the vehicle's spot, that starts DelayGetReward, whose two timers show the
 * crack and the beam and then call OnWaitDelayDone to hand over the reward. SetupRewardTrigger
 * makes a used spot ready again; the gift box calls it on itself, and ItemRewardSpawner calls it
 * when it refills a pedestal.
 */
#include "game/items/reward_trigger.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/tasks/timed_call.h"
#include "engine/tween/tween_runner.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/items/item_pool.h"
#include "game/player/player_control.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/ads/ad_services_interface.h"
#include "game/shell/ads/game_analytics.h"
#include "game/tables/food_blueprint.h"
#include "game/tables/game_constants.h"
#include "game/weapons/weapon_base.h"

namespace game {

namespace {

// The tag is read from the object that carries the collider, so a collider on an untagged child of
// the rat does not count.
bool isRat(const engine::Collider& other) {
    return other.gameObject().compareTag(ObjectTag::PlayerTag);
}

// Objects wired to a spot are optional: one that is unset or already destroyed is passed over.
void setShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(shown);
    }
}

// Searches the scene's roots in order and returns the first match, or null. It goes through whole
// object trees, so it suits a lookup in start better than a per-frame call.
PlayerControl* findRat(engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (auto* rat = scene.root(i).getComponentInChildren<PlayerControl>(true)) {
            return rat;
        }
    }
    return nullptr;
}

} // namespace

// Copies the wiring and settings but not the services, IsLoadingAds, IsGetItem or the timers, so a
// clone needs its own InjectFrom call. A new field must be added here by hand, or clones lose its
// value.
RewardTriggerBase::RewardTriggerBase(const RewardTriggerBase& other)
    : engine::Component(other), TimeToAds(other.TimeToAds), Col(other.Col), IsHasAds(other.IsHasAds),
      NeedDisable(other.NeedDisable), Lock(other.Lock), Crack(other.Crack), Beam(other.Beam),
      TimeToUnlock(other.TimeToUnlock), TweenAnimation(other.TweenAnimation),
      LookAtConstraint(other.LookAtConstraint), IconAds(other.IconAds) {}

// These pointers may stay null, so the methods test them before use.
void RewardTriggerBase::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(signalBus);
    scope.TryResolve(adServices);
    scope.TryResolve(localData);
    scope.TryResolve(quest);
}

// Subclasses run this first and then set IsHasAds themselves, replacing the value given here.
void RewardTriggerBase::start() {
    IsHasAds = true;
    if (!Col) {
        Col = gameObject().getComponent<engine::Collider>();
    }
    engine::LookAtConstraint* look = LookAtConstraint.get();
    PlayerControl* rat = look ? findRat(gameObject().scene()) : nullptr;
    if (look && rat) {
        engine::ConstraintSource source{&rat->gameObject(), 1.0f};
        // When a source is already there, the rat takes over slot 0 instead of being added beside
        // the old target.
        if (look->sourceCount() > 0) {
            look->setSource(0, source);
        } else {
            look->addSource(source);
        }
        look->constraintActive = true;
    }
}

void RewardTriggerBase::ShowIconAds() const {
    setShown(IconAds, IsHasAds);
}

// IsLoadingAds marks a running countdown. A further entry during it does nothing, so the loading
// signal goes out once per countdown.
void RewardTriggerBase::onTriggerEnter(engine::Collider& other) {
    if (!isRat(other) || IsLoadingAds) {
        return;
    }
    IsLoadingAds = true;
    if (signalBus) {
        signalBus->Fire(ShowAdsLoadingFillSignal{TimeToAds, IsHasAds});
    }
}

void RewardTriggerBase::onTriggerStay(engine::Collider& other) {
    if (!isRat(other) || !IsLoadingAds || IsGetItem) {
        return;
    }
    TimeToAds -= static_cast<float>(engine().time().deltaTime);
    if (TimeToAds <= 0.0f) {
        // Cleared before the call, so the following stay callbacks return early and OnAdsReward
        // runs once per countdown.
        IsLoadingAds = false;
        OnAdsReward();
    }
}

// Leaving after the countdown has ended changes nothing: the next entry asks again at once.
void RewardTriggerBase::onTriggerExit(engine::Collider& other) {
    if (!isRat(other) || !IsLoadingAds) {
        return;
    }
    // Leaving early throws the progress away: after 2 of the 3 seconds, the next visit starts from
    // 3 again.
    IsLoadingAds = false;
    TimeToAds = CountdownSeconds;
    if (signalBus) {
        signalBus->Fire(HideAdsLoadingFillSignal{});
    }
}

// Without an advertisement service this returns quietly and onWatched is not called.
void RewardTriggerBase::AskForAd(const std::string& placement, std::function<void(RewardTriggerBase&)> onWatched) {
    if (!adServices) {
        return;
    }
    // The spot may be destroyed while the advertisement runs, so the callback holds it weakly and
    // does nothing if it is gone.
    engine::Weak<RewardTriggerBase> self(this);
    adServices->ShowRewardedAd(placement, [self, onWatched = std::move(onWatched)] {
        if (self) {
            onWatched(*self);
        }
    });
}

// Closes the spot: with its collider off, the rat cannot start another countdown until
// SetupRewardTrigger turns it on again. IsHasAds becomes true even after a free reward, so the
// icon announces that the next one costs an advertisement.
void RewardTriggerBase::OnGetReward() {
    if (engine::Collider* collider = Col.get()) {
        collider->setEnabled(false);
    }
    IsGetItem = true;
    IsHasAds = true;
    setShown(IconAds, true);
    if (engine::LookAtConstraint* look = LookAtConstraint.get()) {
        look->gameObject().setActive(false);
    }
}

// Unlocks in two timed steps: the crack shows at once, the beam after 0.25 s, and OnWaitDelayDone
// follows after TimeToUnlock, 1.25 s in all with the default of 1. Both timers use unscaled time,
// so slowed game time does not stretch them.
void RewardTriggerBase::DelayGetReward() {
    setShown(Lock, false);
    setShown(Crack, true);
    framework::AudioPool::Instant(engine()).PlaySoundOneShot("SFX_Noti", transform());
    engine::Weak<RewardTriggerBase> self(this);
    // Timers left from an earlier run are stopped, so that run cannot hand out its reward on top
    // of this one.
    crackStep_.kill();
    unlockStep_.kill();
    crackStep_ = engine().tweens()
                     .delayedCall(0.25,
                                  [self] {
                                      if (!self) {
                                          return;
                                      }
                                      setShown(self->Crack, false);
                                      setShown(self->Beam, true);
                                      if (auto* idle = self->TweenAnimation.get()) {
                                          idle->pause();
                                      }
                                      self->unlockStep_ = self->engine()
                                                              .tweens()
                                                              .delayedCall(self->TimeToUnlock,
                                                                           [self] {
                                                                               if (!self) {
                                                                                   return;
                                                                               }
                                                                               self->OnWaitDelayDone();
                                                                               // Tested again because OnWaitDelayDone runs subclass
                                                                               // code, which could destroy the spot.
                                                                               if (self && self->NeedDisable) {
                                                                                   self->gameObject().setActive(false);
                                                                               }
                                                                           })
                                                              .setUnscaledTime(true);
                                  })
                     .setUnscaledTime(true);
}

// Reverses OnGetReward and DelayGetReward so the spot can be used again. IsHasAds keeps its value,
// so a spot that gave a reward still counts as needing an advertisement. TimeToUnlock returns to
// 1, whatever was set on the spot before.
void RewardTriggerBase::SetupRewardTrigger() {
    setShown(Lock, true);
    setShown(Crack, false);
    setShown(Beam, false);
    if (auto* idle = TweenAnimation.get()) {
        idle->play();
    }
    if (engine::Collider* collider = Col.get()) {
        collider->setEnabled(true);
    }
    IsLoadingAds = false;
    IsGetItem = false;
    TimeToAds = CountdownSeconds;
    TimeToUnlock = 1.0f;
    gameObject().setActive(true);
    if (engine::LookAtConstraint* look = LookAtConstraint.get()) {
        look->gameObject().setActive(true);
    }
}

// --- the gift box

void RewardBoxTrigger::InjectFrom(framework::di::Scope& scope) {
    RewardTriggerBase::InjectFrom(scope);
    scope.TryResolve(foodBlueprint);
    scope.TryResolve(gameAssets);
}

void RewardBoxTrigger::start() {
    RewardTriggerBase::start();
    const UserLocalData* user = localData ? localData->userLocalData.get() : nullptr;
    // The saved flag is true once the free box has been used up. Without user data the icon stays
    // hidden.
    IsHasAds = user && user->IsFirstTimeRewardBox;
    ShowIconAds();
}

// The saved flag is read here, when the countdown ends: the icon, set when the spot started, may show older news.
void RewardBoxTrigger::OnAdsReward() {
    UserLocalData* user = localData ? localData->userLocalData.get() : nullptr;
    if (user && user->IsFirstTimeRewardBox) {
        GameAnalytics::LogEventWithOneParam("rat_view_reward_gift_box");
        // OnGetReward is virtual, so the call through the base reference reaches this class's
        // version and starts the unlocking.
        AskForAd("reward_get_gift_box", [](RewardTriggerBase& spot) { spot.OnGetReward(); });
        return;
    }
    // The free reward sets the flag, so the next box asks for an advertisement. Without user data
    // there is nothing to record and the box is simply given.
    if (user) {
        user->IsFirstTimeRewardBox = true;
    }
    OnGetReward();
}

void RewardBoxTrigger::OnGetReward() {
    RewardTriggerBase::OnGetReward();
    DelayGetReward();
}

// Draws a food id, takes that food's asset key from Source and spawns the food once its template
// is loaded. The box may be gone by then, hence the weak reference.
void RewardBoxTrigger::OnWaitDelayDone() {
    const int id = engine().random().range(13, 18);
    if (!foodBlueprint || !gameAssets) {
        return;
    }
    const std::string key = foodBlueprint->GetDataById(id).Source;
    engine::Weak<RewardBoxTrigger> self(this);
    foodHandle_ = LoadItemTemplate(*gameAssets, key, [self](engine::GameObject& root) {
        if (self) {
            self->SpawnFood(root);
        }
    });
}

// Makes the food jump from SpawnPos to JumpPos and, when it lands, starts the box's return.
// Without JumpPos the end point is the start, so the food comes down where it rose.
void RewardBoxTrigger::SpawnFood(engine::GameObject& prefab) {
    engine::GameObject* from = SpawnPos.get();
    engine::GameObject* to = JumpPos.get();
    if (!from || !framework::ObjectPoolManager::Instance) {
        return;
    }
    const engine::Vector3 start = from->transform().position();
    engine::GameObject* food =
        framework::ObjectPoolExtensions::SpawnWithAutoInject(&prefab, start, engine::identityRotation());
    if (!food) {
        return;
    }
    foodObject = food;
    food->transform().setPosition(start);
    // Held still while it jumps, so the jump is not fought by gravity; it falls freely where it lands.
    engine::Rigidbody* body = food->getComponent<engine::Rigidbody>();
    if (body) {
        body->setIsKinematic(true);
    }
    // The food, its body and the box can each be destroyed during the jump, so the callbacks hold
    // them weakly and test them on use.
    engine::Weak<engine::GameObject> weakFood(food);
    engine::Weak<engine::Rigidbody> weakBody(body);
    engine::Weak<RewardBoxTrigger> self(this);
    const engine::Vector3 end = to ? to->transform().position() : start;
    jump_ = engine()
                .tweens()
                .jump([weakFood] { return weakFood ? weakFood->transform().position() : engine::Vector3{0.0f}; },
                      [weakFood](const engine::Vector3& p) {
                          if (weakFood) {
                              weakFood->transform().setPosition(p);
                          }
                      },
                      end, 20.0f, 1, 1.0)
                .setEase(engine::Ease::Linear)
                .onComplete([self, weakBody] {
                    // The body is released before the box is tested, so the food falls freely even
                    // if the box has gone in the meantime.
                    if (weakBody) {
                        weakBody->setIsKinematic(false);
                    }
                    if (!self) {
                        return;
                    }
                    setShown(self->Body, false);
                    // The wait begins at the landing, not at the reward. SetupRewardTrigger then
                    // also switches on the spot's own object, which DelayGetReward turns off when
                    // NeedDisable is set.
                    self->comeback_ = engine::invokeAfter(*self, ComebackSeconds, [self] {
                        if (self) {
                            setShown(self->Body, true);
                            self->SetupRewardTrigger();
                        }
                    });
                });
}

// --- the vending machine

void VendingMachineTrigger::start() {
    RewardTriggerBase::start();
    const UserLocalData* user = localData ? localData->userLocalData.get() : nullptr;
    // As with the gift box, true means that the free opening has been used.
    IsHasAds = user && user->IsFirstTimeVendingMachine;
    ShowIconAds();
}

void VendingMachineTrigger::OnAdsReward() {
    // isOpened is set in OnGetReward, so an advertisement that brought no reward leaves the
    // machine closed and the rat can try again.
    if (isOpened) {
        return;
    }
    UserLocalData* user = localData ? localData->userLocalData.get() : nullptr;
    if (user && user->IsFirstTimeVendingMachine) {
        GameAnalytics::LogEventWithOneParam("rat_view_reward_vending_machine");
        AskForAd("reward_open_vending_machine", [](RewardTriggerBase& spot) { spot.OnGetReward(); });
        return;
    }
    if (user) {
        user->IsFirstTimeVendingMachine = true;
    }
    OnGetReward();
}

// The quest service hears of the opening at once, while the animation follows from OnWaitDelayDone
// after the unlocking.
void VendingMachineTrigger::OnGetReward() {
    RewardTriggerBase::OnGetReward();
    DelayGetReward();
    if (quest) {
        quest->OpenVendingMachine();
    }
    isOpened = true;
}

void VendingMachineTrigger::OnWaitDelayDone() {
    if (engine::Animator* animator = Anim.get()) {
        animator->crossFade("Open", 0.0);
    }
}

// --- the vehicle's spot

void VehicleRewardTrigger::start() {
    RewardTriggerBase::start();
    IsHasAds = true;
    ShowIconAds();
}

// No saved flag is read, since this spot has no free first reward.
void VehicleRewardTrigger::OnAdsReward() {
    AskForAd("get_reward_ads_vehicle", [](RewardTriggerBase& spot) {
        spot.IsGetItem = true;
        spot.OnGetReward();
    });
}

// Does not call DelayGetReward: the events run within this call, with no crack or beam, and
// NeedDisable has no effect here.
void VehicleRewardTrigger::OnGetReward() {
    RewardTriggerBase::OnGetReward();
    if (Type == VehicleType::Car) {
        GameAnalytics::LogEventWithOneParam("get_car_ads");
    } else if (Type == VehicleType::Glider) {
        GameAnalytics::LogEventWithOneParam("get_paragliding_ads");
    }
    // Handlers run in list order. Empty ones are skipped, because calling an empty std::function
    // throws.
    for (const auto& event : ActiveCar) {
        if (event) {
            event();
        }
    }
}

// --- the pedestal

// Pedestals read the shared flag only here: while it was unset at the world's load, each gives its first reward
// free.
void ItemRewardTrigger::start() {
    RewardTriggerBase::start();
    const UserLocalData* user = localData ? localData->userLocalData.get() : nullptr;
    IsHasAds = user && user->IsFirstRewardOnMap;
    ShowIconAds();
}

void ItemRewardTrigger::OnAdsReward() {
    // IsHasAds decides here, not the saved flag. If start left it false, one reward is free, and
    // RewardTriggerBase::OnGetReward then sets it to true for the later ones.
    if (!IsHasAds) {
        OnGetReward();
        return;
    }
    // With no item on the pedestal, the placement is just the prefix.
    const GrabbableItem* item = CurrentItem.get();
    AskForAd("reward_get_item_" + (item ? item->UnitName() : std::string()),
             [](RewardTriggerBase& spot) { spot.OnGetReward(); });
}

void ItemRewardTrigger::OnGetReward() {
    RewardTriggerBase::OnGetReward();
    // Logged before the unlocking, while CurrentItem is still set; OnWaitDelayDone clears it. An
    // item of type Weapon that is not a WeaponBase logs nothing.
    if (const GrabbableItem* item = CurrentItem.get()) {
        switch (item->ItemType()) {
        case ItemType::Weapon:
            if (const auto* weapon = dynamic_cast<const WeaponBase*>(item)) {
                GameAnalytics::LogEventWithParameterAsync("rat_view_reward_weapon",
                                                          {{"view_weapon_id", std::int64_t{weapon->WeaponID()}}});
            }
            break;
        case ItemType::Equipment:
            GameAnalytics::LogEventWithOneParam("rat_view_reward_jetpack");
            break;
        case ItemType::RewardBox:
            GameAnalytics::LogEventWithOneParam("rat_view_reward_gift_box");
            break;
        default:
            break;
        }
    }
    DelayGetReward();
    if (UserLocalData* user = localData ? localData->userLocalData.get() : nullptr) {
        user->IsFirstRewardOnMap = true;
    }
}

// Hands the item to the world by reversing what SetupRewardTrigger did to it: parent, body and
// colliders.
void ItemRewardTrigger::OnWaitDelayDone() {
    GrabbableItem* item = CurrentItem.get();
    if (!item) {
        return;
    }
    // Detached here because DelayGetReward may switch the spot's object off right after this
    // method, and an item still under it would disappear too.
    item->gameObject().setParent(nullptr, true);
    if (engine::Rigidbody* body = item->Rb()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
    for (const auto& weak : item->Colliders()) {
        if (engine::Collider* c = weak.get()) {
            c->setEnabled(true);
        }
    }
    // Forgotten once released, so a later SetupRewardTrigger does not pull it back from wherever
    // it was taken.
    CurrentItem = {};
}

// Resets the spot, then pins CurrentItem to the pedestal, so the caller must set CurrentItem
// first. With colliders and gravity off and the body kinematic, the item cannot fall or be pushed.
// Without ItemPos it hangs under the spot itself.
void ItemRewardTrigger::SetupRewardTrigger() {
    RewardTriggerBase::SetupRewardTrigger();
    GrabbableItem* item = CurrentItem.get();
    engine::GameObject* holder = ItemPos.get();
    if (!item) {
        return;
    }
    for (const auto& weak : item->Colliders()) {
        if (engine::Collider* c = weak.get()) {
            c->setEnabled(false);
        }
    }
    item->gameObject().setParent(holder ? holder : &gameObject(), false);
    if (engine::Rigidbody* body = item->Rb()) {
        body->setIsKinematic(true);
        body->setUseGravity(false);
    }
    // Set after the change of parent, since these values are relative to it: the item sits exactly
    // on its holder. Item templates keep their size on a child, so a root scale of 1 does not
    // alter it.
    engine::Transform& t = item->transform();
    t.setLocalPosition(engine::Vector3{0.0f});
    t.setLocalRotation(engine::identityRotation());
    t.setLocalScale(engine::Vector3{1.0f});
}

// --- the pedestal spawner

void ItemRewardSpawner::InjectFrom(framework::di::Scope& scope) {
    scope.TryResolve(gameAssets);
}

// Loads the templates and fills the pedestals together after the last load completes. Without an
// asset service or pedestals there is nothing to wait for, so Refill runs at once.
void ItemRewardSpawner::start() {
    if (!gameAssets || ItemRewardPosList.empty()) {
        Refill();
        return;
    }
    // Holds the full count before the first load, so a load that completes immediately cannot
    // bring it to zero early: three pedestals count 3, 2, 1, 0 and Refill runs once. It is shared
    // because the callbacks can outlive this call.
    auto pending = std::make_shared<std::size_t>(ItemRewardPosList.size());
    engine::Weak<ItemRewardSpawner> self(this);
    for (std::size_t i = 0; i < ItemRewardPosList.size(); ++i) {
        auto handle = LoadItemTemplate(*gameAssets, ItemRewardPosList[i].TemplateName, [self, i](engine::GameObject& root) {
            // The entry is looked up by index, since a reference held during the load would dangle
            // if the list were reallocated.
            if (self && i < self->ItemRewardPosList.size()) {
                self->ItemRewardPosList[i].Template = &root;
            }
        });
        handle.onCompleted([self, pending](const engine::AssetHandle&) {
            if (--*pending == 0 && self) {
                self->Refill();
            }
        });
        handles_.push_back(handle);
    }
}

void ItemRewardSpawner::onTriggerEnter(engine::Collider& other) {
    if (isRat(other)) {
        Refill();
    }
}

// Puts a new item on pedestals whose last one is gone. An item counts as present while it is
// active in the scene, even after the rat has carried it off; once it is inactive or destroyed,
// the place is free. An entry without a template or position is skipped and tried again on the
// next call.
void ItemRewardSpawner::Refill() {
    for (ItemRewardPos& entry : ItemRewardPosList) {
        const engine::GameObject* current = entry.CurrentItem.get();
        if (current && current->activeInHierarchy()) {
            continue;
        }
        engine::GameObject* prefab = entry.Template.get();
        engine::GameObject* at = entry.Pos.get();
        if (!prefab || !at || !framework::ObjectPoolManager::Instance) {
            continue;
        }
        engine::GameObject* item = framework::ObjectPoolExtensions::SpawnWithAutoInject(
            prefab, at->transform().position(), engine::identityRotation());
        if (!item) {
            continue;
        }
        entry.CurrentItem = item;
        if (ItemRewardTrigger* spot = entry.ItemRewardTrigger.get()) {
            // Must be set before SetupRewardTrigger, which would otherwise find no item and leave
            // the new one loose where it was spawned.
            spot->CurrentItem = item->getComponent<GrabbableItem>();
            spot->gameObject().setActive(true);
            spot->SetupRewardTrigger();
        }
    }
}

} // namespace game
