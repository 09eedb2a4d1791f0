/*
 * Runs the rat house: a door that swings open for whoever enters its trigger, the decorations with
 * the chosen wall covering and door, and a volume that reports the player going in and out. Shop
 * signals reach RatHouseDecor, which loads wall and door templates asynchronously and hands a
 * finished door to RatDoor::OnChangeDoor. RatDoor then finds the part to swing inside that object.
 * Since a load can outlast a newer choice or the house itself, the state is checked again after
 * each wait.
 */
#include "game/rathouse/rat_house.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/player/player_control.h"

#include <optional>

namespace game {

// ---- door

void RatDoor::start() {
    isLocked = false;
    if (signalBus) {
        signalBus->Subscribe<&RatDoor::OnLockDoor>(this);
        // Remembered so that onDestroy touches the bus only after a subscription was made.
        subscribed_ = true;
    }
}

void RatDoor::onDestroy() {
    // The swing and the pop-in are separate tweens on different objects, so both have to be
    // stopped.
    swing_.kill();
    popIn_.kill();
    if (subscribed_) {
        signalBus->TryUnsubscribe<&RatDoor::OnLockDoor>(this);
    }
}

void RatDoor::OnLockDoor(const LockDoorSignal& signal) {
    isLocked = signal.IsLock;
}

// Takes over a freshly spawned door object and sets it to the origin of its parent, since a pooled
// copy may carry an old position, rotation and scale.
void RatDoor::OnChangeDoor(engine::GameObject& doorObject, bool tween) {
    auto& t = doorObject.transform();
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalRotation(engine::identityRotation());
    // The earlier pop-in may still be scaling the previous door, which has gone back to the pool
    // by now.
    popIn_.kill();
    if (tween) {
        t.setLocalScale(engine::Vector3{0.0f});
        popIn_ = engine::tweenLocalScale(t, 1.0f, 0.5).setEase(engine::Ease::OutBounce);
    } else {
        t.setLocalScale(engine::Vector3{1.0f});
    }
    door = &doorObject;
}

// The part that swings is the first child of the door object's first child. A template without
// these two levels gives null, and the door then works without a visible swing.
engine::GameObject* RatDoor::Leaf() const {
    auto* d = door.get();
    if (!d || d->childCount() == 0 || d->child(0).childCount() == 0) {
        return nullptr;
    }
    return &d->child(0).child(0);
}

// The sign tells on which side of the door's forward line a point lies; height is ignored. With
// the door at the origin facing along z, a point at x = -2 gives 2 and one at x = 2 gives -2. A
// point exactly on the line gives 0, which callers treat as outside.
float RatDoor::SideOf(engine::Vector3 p) const {
    auto* d = door.get();
    const engine::Transform& t = d ? d->transform() : transform();
    const engine::Vector3 at = t.position();
    const engine::Vector3 f = t.forward();
    return (p.z - at.z) * f.x - (p.x - at.x) * f.z;
}

void RatDoor::onTriggerEnter(engine::Collider& other) {
    // The mask holds one bit per layer, so layer 3 is tested with the value 8. The lock is checked
    // on entry and not on exit, so a door that is already open can still close.
    if (isLocked || (triggerMask & (1u << other.layer())) == 0) {
        return;
    }
    player = &other.gameObject();
    auto* leaf = Leaf();
    swing_.kill();
    const bool inside = SideOf(other.gameObject().transform().position()) > 0.0f;
    // The rooms are switched on before the leaf starts to move, so they are there once the opening
    // shows them.
    for (auto& room : inside ? meshInside : meshOutside) {
        if (auto* collector = room.get()) {
            collector->EnableAll();
        }
    }
    if (leaf) {
        swing_ = engine::tweenLocalRotation(leaf->transform(), engine::Vector3{0.0f, inside ? 90.0f : -90.0f, 0.0f},
                                            0.3);
    }
}

// Reacts only to the object that last opened the door. The side is worked out afresh at the exit:
// someone who enters on the positive side turns meshInside on, and on leaving by the other side
// turns meshOutside off, so meshInside stays visible.
void RatDoor::onTriggerExit(engine::Collider& other) {
    if (player.get() != &other.gameObject()) {
        return;
    }
    swing_.kill();
    const bool inside = SideOf(other.gameObject().transform().position()) > 0.0f;
    // Captures this and may run when the closing swing ends, which is one reason why onDestroy
    // kills swing_.
    auto hide = [this, inside] {
        for (auto& room : inside ? meshInside : meshOutside) {
            if (auto* collector = room.get()) {
                collector->DisableAll();
            }
        }
    };
    player.reset();
    if (auto* leaf = Leaf()) {
        // The rooms stay visible until the leaf has closed; without a leaf they are hidden at
        // once.
        swing_ = engine::tweenLocalRotation(leaf->transform(), engine::Vector3{0.0f}, 0.3).onComplete(hide);
    } else {
        hide();
    }
}

// ---- decorations, wall covering and door

void RatHouseDecor::start() {
    if (!signalBus || !localDataHandleService) {
        engine::log::error("RatHouseDecor has no services");
        return;
    }
    signalBus->TrySubscribe<&RatHouseDecor::OnUnlock>(this);
    signalBus->TrySubscribe<&RatHouseDecor::OnChangeTab>(this);
    signalBus->TrySubscribe<&RatHouseDecor::OnSelect>(this);
    signalBus->TrySubscribe<&RatHouseDecor::OnShowAll>(this);
    for (const DecorItem& decor : items) {
        // Each listed id needs an entry in the saved data, as the result is used without a null
        // check.
        const bool unlocked = localDataHandleService->GetDecorDataById(decor.id)->Unlocked;
        if (auto* item = decor.item.get()) {
            item->setActive(unlocked);
        }
        if (auto* review = decor.itemReview.get()) {
            // The review copy takes the place of an item that is still locked, and only when
            // useReview is set.
            review->setActive(useReview && !unlocked);
        }
    }
    // Zero stands for nothing loaded. Without this reset LoadWall and LoadDoor could take the
    // saved id for the one already in place and return early.
    currentDoor = 0;
    currentWallId = 0;
    if (auto* wall = currentWall.get()) {
        engine().destroy(*wall);
    }
    currentWall.reset();
    if (auto* d = ratDoor.get()) {
        if (auto* placed = d->door.get()) {
            engine().destroy(*placed);
        }
        d->door.reset();
    }
    LoadWall(localDataHandleService->CurrentWall()).forget();
    // The saved door appears at full size; the bounce is kept for choices made in the shop.
    LoadDoor(localDataHandleService->CurrentDoor(), false).forget();
}

void RatHouseDecor::onDestroy() {
    if (signalBus) {
        signalBus->TryUnsubscribe<&RatHouseDecor::OnUnlock>(this);
        signalBus->TryUnsubscribe<&RatHouseDecor::OnChangeTab>(this);
        signalBus->TryUnsubscribe<&RatHouseDecor::OnSelect>(this);
    }
}

// Loads a template and spawns a copy under the parent, or gives null after a failure, which
// callers must check. The key is taken by value because the coroutine still uses it after it has
// been suspended.
engine::Task<engine::GameObject*> RatHouseDecor::spawnTemplate(std::string key, engine::GameObject* parent) {
    std::optional<framework::TypedAssetHandle<engine::ObjectTemplate>> handle;
    try {
        handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true, gameObject().scene().name());
    } catch (const std::exception& e) {
        engine::log::error(std::string("RatHouseDecor: ") + e.what());
        co_return nullptr;
    }
    // Both weak references are taken before the wait; afterwards the raw pointers alone could not
    // show whether their objects still exist.
    const engine::Weak<RatHouseDecor> self(this);
    const engine::Weak<engine::GameObject> under(parent);
    co_await *handle;
    auto loaded = handle->result();
    // The house (or the place the copy was for) may have gone with its scene while the template loaded.
    if (!self || (parent && !under)) {
        co_return nullptr;
    }
    if (!loaded || !loaded->root()) {
        engine::log::error("RatHouseDecor: no template \"" + key + "\"");
        co_return nullptr;
    }
    // Without a parent the copy is placed at the house's own position.
    const engine::Transform& at = parent ? parent->transform() : transform();
    co_return framework::ObjectPoolExtensions::Spawn(loaded->root(), parent, at.position(), at.rotation());
}

engine::Task<void> RatHouseDecor::LoadWall(std::int32_t id) {
    if (currentWallId == id) {
        co_return;
    }
    // Set before the load begins, because it serves as the mark of the latest choice. If 3 is
    // chosen while 2 is loading, the load of 2 finds 3 here and recycles its own copy.
    currentWallId = id;
    if (auto* wall = currentWall.get()) {
        framework::ObjectPoolExtensions::Recycle(*wall);
    }
    currentWall.reset();
    const std::string key = wallBlueprint->GetDataById(id).LocalizeIconKey;
    const engine::Weak<RatHouseDecor> self(this);
    engine::GameObject* spawned = co_await spawnTemplate(key, wallParent.get());
    if (!spawned) {
        co_return;
    }
    // A later choice made while this one loaded wins: two quick selections leave one wall, not two.
    if (!self || currentWallId != id) {
        framework::ObjectPoolExtensions::Recycle(*spawned);
        co_return;
    }
    currentWall = spawned;
}

// Follows the same plan as LoadWall, but the placed object is held by RatDoor, so without that
// component the spawned copy is recycled again.
engine::Task<void> RatHouseDecor::LoadDoor(std::int32_t id, bool tween) {
    if (currentDoor == id) {
        co_return;
    }
    currentDoor = id;
    auto* doorComponent = ratDoor.get();
    if (doorComponent) {
        if (auto* placed = doorComponent->door.get()) {
            framework::ObjectPoolExtensions::Recycle(*placed);
        }
        doorComponent->door.reset();
    }
    const std::string key = doorBlueprint->GetDataById(id).LocalizeIconKey;
    const engine::Weak<RatHouseDecor> self(this);
    engine::GameObject* parent = doorComponent ? &doorComponent->gameObject() : nullptr;
    engine::GameObject* spawned = co_await spawnTemplate(key, parent);
    if (!spawned) {
        co_return;
    }
    // The pointer from before the wait may be stale, so it is fetched again, and self is tested
    // first because ratDoor is a member of this object.
    doorComponent = self ? ratDoor.get() : nullptr;
    if (!doorComponent || currentDoor != id) {
        framework::ObjectPoolExtensions::Recycle(*spawned);
        co_return;
    }
    doorComponent->OnChangeDoor(*spawned, tween);
}

// The result points into items and is valid only until that list is changed.
const DecorItem* RatHouseDecor::findItem(std::int32_t id) const {
    for (const DecorItem& decor : items) {
        if (decor.id == id) {
            return &decor;
        }
    }
    engine::log::error("No item with id " + std::to_string(id));
    return nullptr;
}

void RatHouseDecor::popIn(engine::GameObject& object) {
    object.setActive(true);
    // Set to zero before the tween starts, so that the object grows from nothing to full size.
    object.transform().setLocalScale(engine::Vector3{0.0f});
    engine::tweenLocalScale(object.transform(), 1.0f, 0.5).setEase(engine::Ease::OutBounce);
}

void RatHouseDecor::chooseDecor(const engine::Weak<engine::GameObject>& look,
                                const engine::Weak<engine::GameObject>& stand, TabType tab) {
    ChooseDecorSignal signal;
    // A missing look target is passed on as null, and a missing standing point becomes the world
    // origin.
    signal.LookAtTransform = look ? &look->transform() : nullptr;
    signal.Pos = stand ? stand->transform().position() : engine::Vector3{0.0f};
    signal.TabType = tab;
    signalBus->Fire(signal);
}

// An unlock and a selection put a wall covering or door in place alike; a decoration is shown only on unlock.
void RatHouseDecor::onShopItem(std::int32_t id, TabType tab, bool unlocked) {
    switch (tab) {
    case TabType::Wall:
        // Unlocking a wall that has just been selected changes nothing, as LoadWall returns early
        // for the id in place. The door below behaves the same way.
        LoadWall(id).forget();
        break;
    case TabType::Door:
        LoadDoor(id, true).forget();
        break;
    case TabType::Decor:
        // For an unknown id findItem logs an error, and no signal is fired.
        if (const DecorItem* decor = findItem(id)) {
            if (unlocked) {
                if (auto* review = decor->itemReview.get()) {
                    review->setActive(false);
                }
                if (auto* item = decor->item.get()) {
                    popIn(*item);
                }
            }
            // Sent for a selection as well, so a locked decoration can be looked at before it is
            // unlocked.
            chooseDecor(decor->lookAtPoint, middlePoint, TabType::Decor);
        }
        break;
    }
}

void RatHouseDecor::OnUnlock(const UnlockDecorSignal& signal) {
    onShopItem(signal.DecorId, signal.TabType, true);
}

void RatHouseDecor::OnSelect(const SelectDecorSignal& signal) {
    onShopItem(signal.DecorId, signal.TabType, false);
}

void RatHouseDecor::OnChangeTab(const OnChangeDecorTabSignal& signal) {
    switch (signal.tabType) {
    case TabType::Wall:
        chooseDecor(wallPos, wallPoint, signal.tabType);
        break;
    case TabType::Decor:
        // No single decoration is chosen yet when the tab opens, so the default look target is
        // used.
        chooseDecor(defaultPoint, middlePoint, signal.tabType);
        break;
    case TabType::Door:
        chooseDecor(doorPos, doorPoint, signal.tabType);
        break;
    }
}

// Changes what is shown and leaves the saved unlock flags as they are.
void RatHouseDecor::OnShowAll(const UnlockDecorCheatSignal&) {
    for (const DecorItem& decor : items) {
        if (auto* review = decor.itemReview.get()) {
            review->setActive(false);
        }
        if (auto* item = decor.item.get()) {
            popIn(*item);
        }
    }
}

// Rebuilds the list from the children of targetParent, with ids counted from 1: the first child
// gets id 1. The ids follow the child order, so reordering the children pairs them with different
// saved entries. The new entries have no review copy or look target yet.
void RatHouseDecor::AddItemToList() {
    items.clear();
    auto* parent = targetParent.get();
    for (std::size_t i = 0; parent && i < parent->childCount(); ++i) {
        DecorItem decor;
        decor.id = static_cast<std::int32_t>(i + 1);
        decor.item = &parent->child(i);
        items.push_back(decor);
    }
}

void RatHouseDecor::TransparentItem(engine::GameObject& copy) const {
    for (auto* renderer : copy.getComponentsInChildren<engine::MeshRenderer>(true)) {
        // The number of material slots is kept, so each part of the mesh is drawn with the review
        // material.
        std::vector<engine::MaterialRef> materials(renderer->materials().size(), reviewMaterial);
        renderer->setMaterials(std::move(materials));
    }
}

// Needs a filled item list. Earlier copies are destroyed first, so the call can be repeated
// without leaving duplicates.
void RatHouseDecor::GenerateReviewItem() {
    for (DecorItem& decor : items) {
        if (auto* old = decor.itemReview.get()) {
            engine().destroy(*old);
        }
        auto* item = decor.item.get();
        if (!item) {
            continue;
        }
        engine::GameObject& copy = engine().instantiate(*item, reviewParent.get());
        // Stays hidden until start() decides from the saved data whether to show it.
        copy.setActive(false);
        TransparentItem(copy);
        for (auto* collider : copy.getComponentsInChildren<engine::Collider>(true)) {
            // Without its colliders the copy neither blocks movement nor sets off triggers.
            engine().destroy(*collider);
        }
        decor.itemReview = &copy;
    }
}

// ---- house volume

bool DecorAvailableRange::isPlayer(engine::Collider& other) const {
    // Both tests must pass: the layer alone would also admit other objects on it, and
    // PlayerControl may sit on a parent of the collider's object.
    return other.layer() == engine::layerFromName("Player") &&
           other.gameObject().getComponentInParent<PlayerControl>(true) != nullptr;
}

void DecorAvailableRange::onTriggerEnter(engine::Collider& other) {
    // Entering sends true on both signals and leaving sends false, so listeners can keep a simple
    // inside flag. Without a bus nothing is sent.
    if (signalBus && isPlayer(other)) {
        signalBus->Fire(OnDecorContext{true});
        signalBus->Fire(PlayerOnSafeZoneSignal{true});
    }
}

void DecorAvailableRange::onTriggerExit(engine::Collider& other) {
    if (signalBus && isPlayer(other)) {
        signalBus->Fire(OnDecorContext{false});
        signalBus->Fire(PlayerOnSafeZoneSignal{false});
    }
}

} // namespace game
