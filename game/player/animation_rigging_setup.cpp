/*
 * Copies hand-set local poses from marker objects into a rigging data object. GetReference has to
 * run before the saves, since they read the objects it found; it or CreateDataFile supplies the
 * Data they write to. Without Data both saves do nothing, and a marker that was not found leaves
 * its fields as they were.
 */
#include "game/player/animation_rigging_setup.h"

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/items/grabbable_item.h"
#include "game/player/player_control.h"

namespace game {
namespace {

template <typename Marker>
engine::GameObject* markerUnder(engine::GameObject* root) {
    Marker* found = root ? root->getComponentInChildren<Marker>(true) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

template <typename Marker>
engine::GameObject* markerInScene(engine::Scene& scene) {
    // Roots are tried in index order and the first hit ends the search, so with two markers of one
    // type under different roots the one under the lower index is used.
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (engine::GameObject* found = markerUnder<Marker>(&scene.root(i))) {
            return found;
        }
    }
    return nullptr;
}

void localPose(const engine::GameObject* o, engine::Vector3& position, engine::Quaternion& rotation) {
    if (o) {
        position = o->transform().localPosition();
        rotation = o->transform().localRotation();
    }
}

} // namespace

void AnimationRiggingSetup::GetReference() {
    engine::GameObject& rat = gameObject();
    ItemHolder = markerUnder<ItemEquipHolder>(&rat);
    // The holder must be assigned before this: the paw markers are searched under it, and without
    // a holder both come back null.
    LeftHand = markerUnder<LeftHandIK>(ItemHolder.get());
    RightHand = markerUnder<RightHandIK>(ItemHolder.get());
    LeftHint = markerInScene<LeftHintIK>(rat.scene());
    RightHint = markerInScene<RightHintIK>(rat.scene());
    GrabbableItem* item = ItemHolder ? ItemHolder->getComponentInChildren<GrabbableItem>(true) : nullptr;
    Item = item;
    // The data is copied so that capturing poses leaves the item's own data unchanged. When there
    // is no item with data, Data keeps its earlier value.
    if (item && item->Data) {
        Data = std::make_shared<AnimationRiggingData>(*item->Data);
    }
    Player = rat.getComponent<PlayerControl>();
    Animator = rat.getComponentInChildren<engine::Animator>(true);
}

void AnimationRiggingSetup::CreateDataFile() {
    Data = std::make_shared<AnimationRiggingData>();
}

void AnimationRiggingSetup::SaveRiggingSetup() {
    if (!Data) {
        return;
    }
    localPose(LeftHand.get(), Data->IKLeftHandPos, Data->IKLeftHandRot);
    localPose(RightHand.get(), Data->IKRightHandPos, Data->IKRightHandRot);
    localPose(LeftHint.get(), Data->IKLeftHintPos, Data->IKLeftHintRot);
    localPose(RightHint.get(), Data->IKRightHintPos, Data->IKRightHintRot);
    localPose(ItemHolder.get(), Data->IKItemHolderPos, Data->IKItemHolderRot);
    if (const GrabbableItem* item = Item.get()) {
        Data->HolderType = item->HolderType;
    }
}

void AnimationRiggingSetup::SaveRiggingClipping() {
    if (Data) {
        localPose(ItemHolder.get(), Data->ClippingPos, Data->ClippingRot);
    }
}

std::string AnimationRiggingSetup::DataFileName() const {
    const engine::GameObject* holder = ItemHolder.get();
    if (!holder || holder->childCount() == 0) {
        return {};
    }
    // A first child named "Cup" gives "Cup_RiggingData".
    return holder->child(0).name() + std::string(DataFileSuffix);
}

} // namespace game
