#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <boost/describe/enum.hpp>
#include <cstdint>

namespace game {

enum class ItemHolderType : std::int32_t { OneHand = 0, TwoHand = 1 };
BOOST_DESCRIBE_ENUM(ItemHolderType, OneHand, TwoHand)

enum class RiggingType : std::int32_t { Weapon = 0, Item = 1 };
BOOST_DESCRIBE_ENUM(RiggingType, Weapon, Item)

// The paw poses of one item, local to their parents: where the holder sits in the paws, where each paw grips the
// item, where the elbows point, and where the holder goes when something is in front of the item.
struct AnimationRiggingData {
    ItemHolderType HolderType = ItemHolderType::OneHand;
    ::game::RiggingType RiggingType = ::game::RiggingType::Item;
    engine::Vector3 IKLeftHandPos{0.0f};
    engine::Quaternion IKLeftHandRot = engine::identityRotation();
    engine::Vector3 IKLeftHintPos{0.0f};
    engine::Quaternion IKLeftHintRot = engine::identityRotation();
    engine::Vector3 IKRightHandPos{0.0f};
    engine::Quaternion IKRightHandRot = engine::identityRotation();
    engine::Vector3 IKRightHintPos{0.0f};
    engine::Quaternion IKRightHintRot = engine::identityRotation();
    engine::Vector3 IKItemHolderPos{0.0f};
    engine::Quaternion IKItemHolderRot = engine::identityRotation();
    bool NeedClipping = false;
    engine::Vector3 ClippingPos{0.0f};
    engine::Quaternion ClippingRot = engine::identityRotation();
};

// Markers without behaviour, found by type: the holder in the rat's paws, the paw markers on an item, the elbow
// hint targets.
class ItemEquipHolder : public engine::CloneableComponent<ItemEquipHolder> {};
class LeftHandIK : public engine::CloneableComponent<LeftHandIK> {};
class RightHandIK : public engine::CloneableComponent<RightHandIK> {};
class LeftHintIK : public engine::CloneableComponent<LeftHintIK> {};
class RightHintIK : public engine::CloneableComponent<RightHintIK> {};

} // namespace game
