#pragma once

#include "engine/animation/constraints.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/player/animation_rigging_data.h"

namespace game {

class GrabbableItem;
class PlayerControl;
class UnitInteracter;

// Puts the held item in the rat's paws: the holder takes the item's pose, the two-bone hand constraints reach for
// its paw markers, a gun turns with the camera, and an item that would poke into a wall is pulled back.
class PlayerAnimationRigging : public engine::Component {
public:
    engine::Weak<PlayerControl> Player;
    engine::Weak<GrabbableItem> CurrentItem;
    engine::Weak<engine::GameObject> ItemEquipPos;
    engine::Weak<UnitInteracter> Interacter;
    bool IsEquipped = false;
    engine::Weak<engine::RigLayer> rig;
    engine::Weak<engine::TwoBoneIKConstraint> rightHandIK;
    engine::Weak<engine::TwoBoneIKConstraint> leftHandIK;
    engine::Weak<engine::GameObject> rightHandTarget;
    engine::Weak<engine::GameObject> leftHandTarget;
    engine::Weak<engine::GameObject> IKRightHintTarget;
    engine::Weak<engine::GameObject> IKLeftHintTarget;
    engine::Weak<engine::GameObject> IKRightHandPos;
    engine::Weak<engine::GameObject> IKLeftHandPos;
    engine::LayerMask ClippingMask = 0;
    bool IsClipping = false;
    bool IsResetDefault = false;
    float ClippingDistance = 0.3f;
    engine::Weak<engine::GameObject> RayPoint;
    float ClippingFactor = 8.0f;
    float RotateFactor = 10.0f;
    float SmoothTime = 0.1f;
    float currentVelocityY = 0.0f;
    bool CanSetup = false;

    virtual void EquipItem(GrabbableItem& item);
    virtual void UnEquipItem(float delayTime);
    void SetupDataRiggingItem();
    void RemoveIKFromRig();
    // Authoring mode for a debug button: adds the rigging setup tool to the rat and takes the held item's paw
    // markers; the clipping and the gun's turn stand still meanwhile.
    void EnableSetup();

protected:
    void fixedUpdate() override;

private:
    void HandleIKFromRig();
    void IKHandle(const GrabbableItem& item);
    void CheckClipping();
    void OnClipping(const AnimationRiggingData& data, float step);
    void LookAtHitPoint(float step);
};

namespace RigMath {
// Unity-style critically damped approach of an angle (degrees) toward a target the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
// A rotation's pitch in degrees, signed (up is negative), from its forward direction.
float SignedPitchDegrees(const engine::Quaternion& rotation);
} // namespace RigMath

} // namespace game
