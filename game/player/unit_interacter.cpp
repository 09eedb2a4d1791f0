/*
 * Finds what the rat can interact with, decides which buttons to offer and carries out the chosen
 * action. Each update scans a sphere around the rat and passes the nearest usable object to
 * TrySelectUnit, which sets the selection and the buttons. The keys fire a ContextActionType on
 * the bus, and HandleContextButton receives it there and runs the action. What the paws hold is
 * spread over isHoldingItem, grabbedItem, FeeddableItem, WeaponItem and the hand's own fields,
 * which have to change together. Throws and hand-overs finish later, in delayed calls.
 */
#include "game/player/unit_interacter.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "engine/tasks/timed_call.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/feeddable_item.h"
#include "game/items/equipable_item.h"
#include "game/items/item_pool.h"
#include "game/items/rat_child_target.h"
#include "game/player/input/input_reader.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_skin.h"
#include "game/player/player_sounds.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/shell/signals/context_signals.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace game {
namespace {

// A vector of almost no length gives zero instead of a division by a tiny number. (3, 0, 4) has
// length 5 and gives (0.6, 0, 0.8).
engine::Vector3 normalizedOrZero(engine::Vector3 v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : engine::Vector3{0.0f};
}

} // namespace

// Units are looked up on the collider's object or above it, through the component cache when there is one.
template <typename T>
T* UnitInteracter::find(engine::GameObject& object) const {
    // The cast gives null for an empty pointer and for another implementation of the service, and
    // the lookup then searches the object directly.
    if (auto* cached = dynamic_cast<ComponentLocatorService*>(componentLocatorService.get())) {
        return cached->GetComponentInParent<T>(&object);
    }
    return object.getComponentInParent<T>();
}

// ---- buttons and the current action

void UnitInteracter::Activate(ButtonType button) {
    // The flag changes before the signal goes out, so a listener that asks IsOffered sees the new
    // state. The signal is fired on every call, even when the button was already shown.
    shown_[static_cast<std::size_t>(button)] = true;
    if (signalBus) {
        signalBus->Fire(OnContextActiveButtonSignal{button});
    }
    refreshCurrentAction();
}

void UnitInteracter::Deactivate(ButtonType button) {
    shown_[static_cast<std::size_t>(button)] = false;
    if (signalBus) {
        signalBus->Fire(OnContextDeactivateButtonSignal{button});
    }
    refreshCurrentAction();
}

bool UnitInteracter::IsOffered(ButtonType button) const {
    const auto i = static_cast<std::size_t>(button);
    return i < shown_.size() && shown_[i];
}

// The context key does the first offered of: grab, feed, change skin, reset skin, drop.
ContextActionType UnitInteracter::CurrentAction() const {
    if (IsOffered(ButtonType::Grab)) {
        return ContextActionType::Grab;
    }
    if (IsOffered(ButtonType::Feed)) {
        return ContextActionType::Feed;
    }
    // Skin acts as the gate for both skin actions. ChangeSkin can stay shown after the rat child
    // is left for an item, and it then has no effect because Skin is gone.
    if (IsOffered(ButtonType::Skin) && IsOffered(ButtonType::ChangeSkin)) {
        return ContextActionType::ChangeSkin;
    }
    if (IsOffered(ButtonType::Skin) && IsOffered(ButtonType::ResetSkin)) {
        return ContextActionType::ResetSkin;
    }
    if (IsOffered(ButtonType::Drop)) {
        return ContextActionType::Drop;
    }
    return ContextActionType::None;
}

void UnitInteracter::refreshCurrentAction() {
    const ContextActionType now = CurrentAction();
    // The scan sets the same buttons frame after frame, so listeners are told just when the
    // resulting action differs from the last one.
    if (now != current_) {
        current_ = now;
        CurrentActionChanged(now);
    }
}

// Nothing is carried out here: the action travels over the bus and comes back to
// HandleContextButton. Without a bus, a key press has no effect.
void UnitInteracter::Perform(ContextActionType action) {
    if (action != ContextActionType::None && signalBus) {
        signalBus->Fire(action);
    }
}

// ---- lifecycle

void UnitInteracter::onEnable() {
    PlayerControl* hub = playerControl.get();
    InputReader* reader = hub ? hub->PlayerInput.get() : nullptr;
    // start calls this again in case the hub or its reader was not set when the component was
    // first enabled. The connected check keeps that second call from subscribing twice.
    if (!reader || pickupKey_.connected()) {
        return;
    }
    // The action is worked out at the moment of the press, from the buttons offered then. Throw
    // needs its own key because CurrentAction does not return it.
    pickupKey_ = reader->PickupEvent.subscribe([this] { Perform(CurrentAction()); });
    throwKey_ = reader->ThrowEvent.subscribe([this] {
        if (IsOffered(ButtonType::Throw)) {
            Perform(ContextActionType::Throw);
        }
    });
}

void UnitInteracter::onDisable() {
    pickupKey_.disconnect();
    throwKey_.disconnect();
}

void UnitInteracter::start() {
    onEnable();
    if (!signalBus) {
        return;
    }
    signalBus->TrySubscribe<&UnitInteracter::FeedRatWithId>(this);
    signalBus->TrySubscribe<&UnitInteracter::DropOnDie>(this);
    signalBus->TrySubscribe<&UnitInteracter::CullingOnDie>(this);
    signalBus->TrySubscribe<&UnitInteracter::HandleContextButton>(this);
    signalBus->TrySubscribe<&UnitInteracter::GetFoodInfo>(this);
    signalBus->TrySubscribe<&UnitInteracter::CullingOnTeleport>(this);
    signalBus->TrySubscribe<&UnitInteracter::DropOnMiniGame>(this);
    signalBus->TrySubscribe<&UnitInteracter::CullingOnMiniGame>(this);
    signalBus->TrySubscribe<&UnitInteracter::SpawnFoodReward>(this);
    signalBus->TrySubscribe<&UnitInteracter::OnEquipItemReward>(this);
    signalBus->TrySubscribe<&UnitInteracter::RecycleWeaponAfterUse>(this);
    // Stays false when there was no bus, which tells onDestroy that there is nothing to undo.
    subscribed_ = true;
}

// The held item falls free, and a rat destroyed before the world's scope is called back no more.
void UnitInteracter::onDestroy() {
    if (GrabbableItem* held = grabbedItem.get()) {
        held->GetDrop();
    }
    if (!subscribed_ || !signalBus) {
        return;
    }
    // This list mirrors the one in start. A handler added there needs its line here, or the bus
    // would keep calling a destroyed component.
    signalBus->TryUnsubscribe<&UnitInteracter::FeedRatWithId>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::DropOnDie>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::CullingOnDie>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::HandleContextButton>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::GetFoodInfo>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::CullingOnTeleport>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::DropOnMiniGame>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::CullingOnMiniGame>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::SpawnFoodReward>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::OnEquipItemReward>(this);
    signalBus->TryUnsubscribe<&UnitInteracter::RecycleWeaponAfterUse>(this);
}

// ---- the scan

void UnitInteracter::update() {
    const engine::Vector3 from = transform().position();
    auto& physics = engine::PhysicsSystem::of(engine());
    unitColliders.fill(nullptr);
    unitNearbyCount = static_cast<int>(physics.overlapSphere(from, grabObjectDistance, std::span(unitColliders),
                                                             interactableMask, engine::QueryTriggers::Collide));
    engine::GameObject* candidate = nullptr;
    // Starting at the scan radius leaves out objects whose collider reaches into the sphere while
    // their origin lies outside it. With a radius of 2 and origins at 1.5, 1.2 and 2.3, the second
    // is chosen; on equal distances the earlier one stays.
    float best = grabObjectDistance;
    for (int i = 0; i < unitNearbyCount; ++i) {
        engine::GameObject& object = unitColliders[static_cast<std::size_t>(i)]->gameObject();
        const engine::Vector3 at = object.transform().position();
        const float d = glm::distance(from, at);
        // The sight ray aims 0.2 above the object's origin, and a hit on notGrabbleMask rules the
        // object out. Triggers can be found by the overlap but do not block the view.
        const engine::Vector3 sight = normalizedOrZero(at + engine::kUp * 0.2f - from);
        if (physics.raycast(from, sight, d, notGrabbleMask, engine::QueryTriggers::Ignore)) {
            continue;
        }
        // Items in flight or not open to grabbing are dropped here, so that they do not hide a
        // usable object farther away.
        if (const GrabbableItem* item = find<GrabbableItem>(object); item && (item->isBeingThrow || !item->canGrab)) {
            continue;
        }
        if (d < best) {
            candidate = &object;
            best = d;
        }
    }
    if (candidate) {
        TrySelectUnit(*candidate);
    } else {
        OnDeselectItem();
    }
}

// The weak reference is to the unit, and the interface is looked up from it on each call, so a
// destroyed rat child gives null. Callers have to check for that.
IRatChildTarget* UnitInteracter::SelectedRatChild() const {
    UnitBase* unit = selectedRatChild.get();
    return unit ? unit->gameObject().getComponentInParent<IRatChildTarget>() : nullptr;
}

void UnitInteracter::TrySelectUnit(engine::GameObject& object) {
    UnitBase* unit = find<UnitBase>(object);
    if (!unit) {
        return;
    }
    switch (unit->UnitType()) {
    case UnitType::RatChild: {
        IRatChildTarget* child = unit->gameObject().getComponentInParent<IRatChildTarget>();
        if (!child) {
            return;
        }
        selectedRatChild = unit;
        const TutorialData* tutorial = localDataHandleService ? localDataHandleService->tutorialData.get() : nullptr;
        // Missing tutorial data counts as the lesson not being done. The rat child is already
        // stored as selected at this point, but one with id 2, for example, gets no buttons.
        if (!(tutorial && tutorial->TutorialFeed) && child->RatId() != 1) {
            return; // before the feeding lesson only the first rat child answers
        }
        if (CanFeed()) {
            Activate(ButtonType::Feed);
        }
        // From SkinMinLevel upward the skin actions replace feeding. Feed must be withdrawn even
        // if it was offered just above, because CurrentAction would pick it before either skin
        // action.
        if (child->CurrentLevel() >= SkinMinLevel) {
            Activate(ButtonType::Skin);
            Deactivate(ButtonType::Feed);
            CheckSkinUsing();
        } else {
            Deactivate(ButtonType::Skin);
        }
        CurrentSkinID = child->RatId();
        // This also withdraws Grab, which would otherwise come before the rat child's actions in
        // CurrentAction.
        OnDeselectItem();
        break;
    }
    case UnitType::ThrowableItem:
        OnRaycastItem(*unit);
        Deactivate(ButtonType::Feed);
        Deactivate(ButtonType::Skin);
        Deactivate(ButtonType::ResetSkin);
        selectedRatChild.reset();
        break;
    default:
        break;
    }
}

bool UnitInteracter::CanFeed() const {
    const ::game::FeeddableItem* food = FeeddableItem.get();
    const IRatChildTarget* child = SelectedRatChild();
    // The limit is inclusive: a rat child exactly at FeedMaxLevel can still be fed.
    return food && child && food->feedable && child->CurrentLevel() <= FeedMaxLevel;
}

void UnitInteracter::CheckSkinUsing() {
    const IRatChildTarget* child = SelectedRatChild();
    const std::int32_t saved = localDataHandleService ? localDataHandleService->CurrentSkinID() : 0;
    // A saved id of 0 does not count as a match, and it is also the value used without the data
    // service. Saved 3 with rat child 3 offers ResetSkin; saved 3 with rat child 5 offers
    // ChangeSkin.
    if (child && saved == child->RatId() && saved != 0) {
        Deactivate(ButtonType::ChangeSkin);
        Activate(ButtonType::ResetSkin);
    } else {
        Deactivate(ButtonType::ResetSkin);
        Activate(ButtonType::ChangeSkin);
    }
}

void UnitInteracter::OnRaycastItem(UnitBase& unit) {
    // With something in the paws, no other item is outlined or offered.
    if (isHoldingItem) {
        return;
    }
    auto* item = unit.gameObject().getComponent<GrabbableItem>();
    // The scan usually finds the same item again on the next frame, and leaving here avoids a
    // repeated outline and signal. TryAddOutline relies on this too: given the item already
    // selected, it would remove the outline it had just added.
    if (item && item == currentSelectedItem.get()) {
        return;
    }
    if (item && (item->isBeingThrow || !item->canGrab)) {
        return;
    }
    if (item) {
        Activate(ButtonType::Grab);
    }
    TryAddOutline(item);
}

void UnitInteracter::TryAddOutline(GrabbableItem* item) {
    if (!item) {
        return;
    }
    if (outlineMeshMeshServices) {
        outlineMeshMeshServices->AddOutline(item->MeshRenderer());
    }
    RemoveOutline(currentSelectedItem.get());
    currentSelectedItem = item;
}

void UnitInteracter::RemoveOutline(GrabbableItem* item) const {
    if (item && outlineMeshMeshServices) {
        outlineMeshMeshServices->RemoveOutline(item->MeshRenderer());
    }
}

// Runs on each scan that finds nothing, so it has to work with no selection: RemoveOutline accepts
// null. The selected rat child is not touched.
void UnitInteracter::OnDeselectItem() {
    RemoveOutline(currentSelectedItem.get());
    currentSelectedItem.reset();
    Deactivate(ButtonType::Grab);
}

// The camera's way of choosing: one batched ray from the main camera; nothing in the game calls it.
void UnitInteracter::TrySelectItem() {
    const PlayerControl* hub = playerControl.get();
    const engine::Camera* camera = hub ? hub->MainCamera.get() : nullptr;
    if (!camera || !raycastService) {
        return;
    }
    // The answer comes through a callback that may run after this component is destroyed, so both
    // lambdas hold a weak reference and test it.
    engine::Weak<UnitInteracter> self(this);
    raycastService->Raycast(
        camera->transform().position(), camera->transform().forward(), 10.0f, interactableMask, false, false, true,
        [self](const engine::ColliderHit& hit) {
            if (self) {
                self->OnRaycast(hit);
            }
        },
        [self] {
            if (self) {
                self->OnMissRaycastItem();
            }
        });
}

void UnitInteracter::OnRaycast(const engine::ColliderHit& hit) {
    const PlayerControl* hub = playerControl.get();
    const engine::Camera* camera = hub ? hub->MainCamera.get() : nullptr;
    // The reach is measured from the rat and not from the camera, so a point in the centre of the
    // view is still refused when it is too far from the rat.
    if (!hit.collider || !camera || glm::distance(hit.point, transform().position()) > grabObjectDistance) {
        return;
    }
    if (engine::PhysicsSystem::of(engine()).linecast(camera->transform().position(), hit.point, notGrabbleMask,
                                                     engine::QueryTriggers::Ignore)) {
        return;
    }
    TrySelectUnit(hit.collider->gameObject());
}

void UnitInteracter::OnMissRaycastItem() {
    OnDeselectItem();
    // OnDeselectItem lets go of the item alone, so the rat child and its buttons are released
    // separately.
    if (selectedRatChild) {
        Deactivate(ButtonType::Skin);
        Deactivate(ButtonType::ResetSkin);
        Deactivate(ButtonType::Feed);
        selectedRatChild.reset();
    }
}

// ---- the actions

void UnitInteracter::HandleContextButton(const ContextActionType& action) {
    PlayerItemHandler* hand = playerControl ? playerControl->itemHandler() : nullptr;
    // During a throw the item stays in the paws until ReleaseThrow, so a second throw or a drop in
    // that time is refused.
    const bool throwing = hand && hand->IsThrowingItem;
    switch (action) {
    case ContextActionType::Throw:
        if (!throwing) {
            OnThrowItem();
            PlayerSounds::PlayOneShot(engine(), "SFX_RatFlipAndThrow", transform());
        }
        break;
    case ContextActionType::Grab:
        OnGrabItem();
        PlayerSounds::PlayOneShot(engine(), "SFX_Collect", transform());
        break;
    case ContextActionType::Feed:
        FeedRat();
        break;
    case ContextActionType::Drop:
        if (!throwing) {
            OnDropItem();
            PlayerSounds::PlayOneShot(engine(), "SFX_Droptem", transform());
        }
        break;
    case ContextActionType::ChangeSkin:
        if (const IRatChildTarget* child = SelectedRatChild()) {
            if (auto* skin = Skin.get()) {
                skin->OnChangeSkin(CurrentSkinID);
            }
            if (signalBus) {
                signalBus->Fire(ChangeSkinSignal{child->RatId()});
            }
        }
        break;
    case ContextActionType::ResetSkin:
        if (const IRatChildTarget* child = SelectedRatChild()) {
            if (auto* skin = Skin.get()) {
                skin->ResetSkin();
            }
            if (signalBus) {
                signalBus->Fire(ChangeSkinSignal{child->RatId()});
            }
        }
        break;
    case ContextActionType::GetFood:
        StartGetFood();
        break;
    default:
        break;
    }
}

// Takes whatever currentSelectedItem points to. The button uses the item chosen by the scan, while
// the hand-overs set currentSelectedItem themselves just before calling.
void UnitInteracter::OnGrabItem() {
    GrabbableItem* item = currentSelectedItem.get();
    if (!item) {
        return;
    }
    // A hand-over while something is in the paws lets that go first: the paws never hold two things.
    if (isHoldingItem && grabbedItem.get() != item) {
        OnDropItem();
    }
    PlayerControl* hub = playerControl.get();
    PlayerItemHandler* hand = hub ? hub->itemHandler() : nullptr;
    // The item is marked as held before its kind is known; the equipment case below takes that
    // back.
    isHoldingItem = true;
    RemoveOutline(item);
    grabbedItem = item;
    if (hand) {
        hand->CurrentItem = item;
    }
    switch (item->ItemType()) {
    case ItemType::Food: {
        auto* food = dynamic_cast<::game::FeeddableItem*>(item);
        FeeddableItem = food;
        const TutorialData* tutorial = localDataHandleService ? localDataHandleService->tutorialData.get() : nullptr;
        // Until the first feeding is recorded, picking up food also stops the rat's movement.
        if (food && tutorial && !tutorial->FirstFeeding && hub) {
            hub->movement().Stop();
        }
        if (hand) {
            hand->EquipItem(*item);
        }
        break;
    }
    case ItemType::Weapon: {
        auto* weapon = item->gameObject().getComponent<WeaponBase>();
        WeaponItem = weapon;
        // A kinematic body is not moved by gravity or collisions, so physics does not pull the
        // weapon out of the hand.
        if (auto* body = item->Rb()) {
            body->setIsKinematic(true);
        }
        if (weapon) {
            weapon->Player = hub;
        }
        if (hand) {
            hand->CurrentWeapon = weapon;
        }
        Activate(ButtonType::AttackFire);
        Deactivate(ButtonType::GroupButtonNormal);
        Activate(ButtonType::GroupButtonWeapon);
        if (hand) {
            hand->EquipItem(*item);
        }
        break;
    }
    case ItemType::Equipment: {
        auto* equipment = dynamic_cast<EquipableItem*>(item);
        if (signalBus) {
            signalBus->Fire(OnEquipItemSignal{equipment ? equipment->Type : EquipmentType::None, equipment});
        }
        // Equipment passes to the listeners of the signal. With grabbedItem emptied, the check
        // after the switch returns early, and neither GetGrab nor the Throw and Drop buttons
        // follow.
        isHoldingItem = false;
        grabbedItem.reset();
        FeeddableItem.reset();
        WeaponItem.reset();
        if (hand && hand->CurrentItem.get() == item) {
            hand->CurrentItem.reset(); // equipment is consumed, never held
        }
        break;
    }
    // A reward box is not equipped to the hand, but it is still grabbed below and can be thrown or
    // dropped.
    case ItemType::RewardBox:
        break;
    default:
        if (hand) {
            hand->EquipItem(*item);
        }
        break;
    }
    Deactivate(ButtonType::Grab);
    // Read again from the weak reference, since the switch may have cleared it.
    GrabbableItem* held = grabbedItem.get();
    if (!held) {
        return;
    }
    held->GetGrab();
    FaceTowards(held->transform().position());
    currentSelectedItem.reset();
    Activate(ButtonType::Throw);
    Activate(ButtonType::Drop);
}

// The hub's object is the one that turns and throws; this component's own object stands in when
// there is no hub.
engine::GameObject& UnitInteracter::rat() const {
    const PlayerControl* hub = playerControl.get();
    return hub ? hub->gameObject() : gameObject();
}

// The rat turns about the vertical axis to face the point at its own height.
void UnitInteracter::FaceTowards(engine::Vector3 point) {
    engine::Transform& body = rat().transform();
    const engine::Vector3 flat{point.x - body.position().x, 0.0f, point.z - body.position().z};
    // A point straight above or below gives no direction to face, so the rotation is kept.
    if (glm::length(flat) < 0.00001f) {
        return;
    }
    // The angle is measured from the z axis towards x: (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90.
    body.setRotation(glm::angleAxis(std::atan2(flat.x, flat.z), engine::kUp));
}

// Begins the throw: it withdraws the buttons, starts the hand's part and works out the aim. The
// item leaves the paws in ReleaseThrow after DelayThrow, and isHoldingItem stays true until then.
void UnitInteracter::OnThrowItem() {
    PlayerControl* hub = playerControl.get();
    PlayerItemHandler* hand = hub ? hub->itemHandler() : nullptr;
    if (!isHoldingItem || !grabbedItem || (hand && hand->IsThrowingItem)) {
        return;
    }
    Deactivate(ButtonType::Throw);
    Deactivate(ButtonType::Drop);
    Deactivate(ButtonType::AttackFire);
    if (hand) {
        hand->ThrowItem();
        hand->UnequipItem(DelayThrow);
    }
    if (hub && !hub->IsFlying) {
        if (auto* body = hub->Rigid.get()) {
            body->addForce(rat().transform().up() * JumpThrowPower, throwForceMode);
        }
    }
    engine::Weak<UnitInteracter> self(this);
    // A release still waiting is cancelled first, so that two timers do not both let go of the
    // item.
    release_.stop();
    release_ = engine::invokeAfter(*this, DelayThrow, [self] {
        if (self) {
            self->ReleaseThrow();
        }
    });
    const engine::Camera* camera = hub ? hub->MainCamera.get() : nullptr;
    if (!camera) {
        // Without a camera the throw follows the rat's own forward direction and no turn is
        // needed.
        ThrowDirection = rat().transform().forward() * AimDistance;
        return;
    }
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 forward = camera->transform().forward();
    // The length does not matter for the throw, because ReleaseThrow normalizes it. With nothing
    // in the way, the aim is the point AimDistance ahead of the camera.
    ThrowDirection = forward * AimDistance;
    engine::Vector3 aim = eye + forward * AimDistance;
    const auto hit =
        engine::PhysicsSystem::of(engine()).raycast(eye, forward, AimDistance, obtacleRaycastMask,
                                                     engine::QueryTriggers::Ignore);
    const GrabbableItem* held = grabbedItem.get();
    // The held item can lie in the camera's line of sight, and a hit on it is ignored so that the
    // rat does not aim at its own paws.
    if (hit && hit->collider && !(held && &hit->collider->gameObject() == &held->gameObject())) {
        ThrowDirection = normalizedOrZero(hit->point - eye);
        aim = hit->point;
    }
    FaceTowards(aim);
}

// The item may have been destroyed during the wait. The rest still runs in that case, so the paws
// are free, the hand ends its throw and the rat gets its control back.
void UnitInteracter::ReleaseThrow() {
    isHoldingItem = false;
    if (GrabbableItem* held = grabbedItem.get()) {
        held->GetThrow(normalizedOrZero(ThrowDirection), throwForce, throwForceMode, &rat());
    }
    grabbedItem.reset();
    FeeddableItem.reset();
    WeaponItem.reset();
    if (PlayerControl* hub = playerControl.get()) {
        if (PlayerItemHandler* hand = hub->itemHandler()) {
            hand->EndThrow();
        }
        hub->movement().SetControl(true);
    }
    Deactivate(ButtonType::GroupButtonWeapon);
    Activate(ButtonType::GroupButtonNormal);
}

// Does nothing with empty paws, so the hand-overs can call it without checking first.
void UnitInteracter::OnDropItem() {
    if (!isHoldingItem) {
        return;
    }
    isHoldingItem = false;
    if (GrabbableItem* held = grabbedItem.get()) {
        held->GetDrop();
    }
    PlayerItemHandler* hand = playerControl ? playerControl->itemHandler() : nullptr;
    if (hand && hand->CurrentItem) {
        hand->UnequipItem(0.0f);
    }
    grabbedItem.reset();
    FeeddableItem.reset();
    WeaponItem.reset();
    Deactivate(ButtonType::Throw);
    Deactivate(ButtonType::Drop);
    Deactivate(ButtonType::AttackFire);
    Deactivate(ButtonType::GroupButtonWeapon);
    Activate(ButtonType::GroupButtonNormal);
    // Feeding needs food in the paws, so the offer ends with the drop.
    Deactivate(ButtonType::Feed);
}

// A used weapon goes back to the pool. One that is no longer in the paws (a new one was handed over meanwhile)
// goes back alone and the hand keeps what it holds.
void UnitInteracter::RecycleWeaponAfterUse(const RecycleWeaponAfterUseSignal& signal) {
    WeaponBase* used = signal.Weapon.get();
    WeaponBase* held = WeaponItem.get();
    if (used && used != held) {
        ReturnToPool(used->gameObject());
        return;
    }
    if (!isHoldingItem) {
        return;
    }
    // Remembered before the drop, because OnDropItem clears grabbedItem. The item goes to the pool
    // after the hand has let go of it.
    GrabbableItem* item = grabbedItem.get();
    OnDropItem();
    if (item) {
        ReturnToPool(item->gameObject());
    }
}

void UnitInteracter::FeedRat() {
    if (const IRatChildTarget* child = SelectedRatChild(); child && FeeddableItem) {
        FeedWith(child->RatId());
    }
}

// Uses the id from the signal, so no rat child has to be selected.
void UnitInteracter::FeedRatWithId(const FeedTutorialSignal& signal) {
    if (FeeddableItem) {
        FeedWith(signal.ratId);
    }
}

// FeeddableItem must be set, since the food is used without a check; both callers test it first. A
// food missing from the table is logged and stays in the paws.
void UnitInteracter::FeedWith(std::int32_t ratId) {
    ::game::FeeddableItem* food = FeeddableItem.get();
    const FoodRecord* record = foodBlueprint ? foodBlueprint->Find(food->Id) : nullptr;
    if (!record) {
        engine::log::error("The food table has no food " + std::to_string(food->Id) + "; it cannot be fed");
        return;
    }
    // Fired while the food is still out of the pool, so its id is read before the object can be
    // reused.
    if (signalBus) {
        signalBus->Fire(RatChildFeedingSignal{ratId, food->Id, record->Name, record->Exp});
    }
    ReturnToPool(food->gameObject());
    // A pooled object lives on, so these weak references would not become empty by themselves.
    grabbedItem.reset();
    FeeddableItem.reset();
    isHoldingItem = false;
    OnDeselectItem();
    if (PlayerItemHandler* hand = playerControl ? playerControl->itemHandler() : nullptr) {
        hand->UnequipItem(0.0f);
    }
    Deactivate(ButtonType::Throw);
    Deactivate(ButtonType::Drop);
    Deactivate(ButtonType::Feed);
}

void UnitInteracter::RemoveCullingCurrentHoldingItem() {
    if (const GrabbableItem* held = grabbedItem.get(); held && signalBus) {
        signalBus->Fire(RemoveCachedMesh{held->Colliders()});
    }
}

// ---- hand-overs

void UnitInteracter::StartGetFood() {
    OnDropItem();
    engine::Weak<UnitInteracter> self(this);
    // The timer is shared with OnEquipItemReward, so a food order cancels a weapon still on its
    // way, and the reverse.
    handOver_.stop();
    handOver_ = engine::invokeAfter(*this, HandOverDelay, [self] {
        if (!self) {
            return;
        }
        // The name is read when the wait ends, so an order that arrives during the wait still
        // counts.
        if (self->FoodNameInfo.empty()) {
            engine::log::warning("No food order is known: nothing to put in the paws");
            return;
        }
        self->SpawnFoodInHand(self->FoodNameInfo, true);
    });
}

// The food appears over the rat's spawn point and lands straight in its paws.
void UnitInteracter::SpawnFoodInHand(const std::string& key, bool ordered) {
    if (!gameAssets) {
        return;
    }
    engine::Weak<UnitInteracter> self(this);
    // The template may arrive after the rat or the pool is gone, so the callback tests both before
    // it spawns anything.
    foodLoad_ = LoadItemTemplate(*gameAssets, key, [self, ordered](engine::GameObject& root) {
        PlayerControl* hub = self ? self->playerControl.get() : nullptr;
        const engine::GameObject* spawn = hub ? hub->SpawnPos.get() : nullptr;
        if (!self || !framework::ObjectPoolManager::Instance) {
            return;
        }
        // One unit above the spawn point: (4, 0, 2) gives (4, 1, 2). Without a spawn point, this
        // component's own position is the base.
        const engine::Vector3 at =
            (spawn ? spawn->transform().position() : self->transform().position()) + engine::kUp * 1.0f;
        engine::GameObject* food =
            framework::ObjectPoolExtensions::SpawnWithAutoInject(&root, at, self->transform().rotation());
        if (!food) {
            return;
        }
        food->transform().setPosition(at);
        if (!ordered) {
            self->RemoveOutline(self->currentSelectedItem.get());
        }
        // Making the food the current selection is enough to have OnGrabItem put it in the paws,
        // and anything still held is dropped there first.
        self->currentSelectedItem = food->getComponent<GrabbableItem>();
        self->OnGrabItem();
        if (ordered) {
            PlayerSounds::PlayOneShot(self->engine(), "SFX_Noti", self->transform());
        }
    });
}

void UnitInteracter::SpawnFoodReward(const GetFoodRewardInfoSignal& signal) {
    FoodRewardInfo = signal.FoodRewardInfo;
    if (FoodRewardInfo.empty()) {
        engine::log::warning("A food reward without a food: nothing to put in the paws");
        return;
    }
    // A reward is loaded at once, without the wait of an ordered food, and the false leaves out
    // the notification sound.
    SpawnFoodInHand(FoodRewardInfo, false);
}

// The latest hand-over wins: a second one within the wait replaces the first.
void UnitInteracter::OnEquipItemReward(const OnEquipWeaponSignal& signal) {
    OnDropItem();
    engine::Weak<UnitInteracter> self(this);
    // The weapon is held weakly during the wait; if it is destroyed before the time is up, nothing
    // is handed over and the paws stay as they are.
    engine::Weak<WeaponBase> weapon = signal.Weapon;
    handOver_.stop();
    handOver_ = engine::invokeAfter(*this, HandOverDelay, [self, weapon] {
        if (!self || !weapon) {
            return;
        }
        self->RemoveOutline(self->currentSelectedItem.get());
        self->currentSelectedItem = weapon->gameObject().getComponent<GrabbableItem>();
        self->OnGrabItem();
    });
}

} // namespace game
