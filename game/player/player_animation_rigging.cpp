/*
 * Keeps a held item in the rat's paws. Equipping parents the item to the holder object and, if it
 * needs IK, applies its stored poses. Each fixed step then sets the IK weights, moves the hand
 * targets onto the item's markers, checks for an obstacle ahead and turns a weapon with the
 * camera. The obstacle check comes before the turn, which is skipped while clipping. Unequipping
 * drops the hand weights at once and lets go of the item after the delay.
 */
#include "game/player/player_animation_rigging.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/tasks/timed_call.h"
#include "game/items/grabbable_item.h"
#include "game/player/animation_rigging_setup.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_movement_controller.h"
#include "game/weapons/weapon_shot_base.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

void setLocalPose(engine::GameObject* o, engine::Vector3 position, engine::Quaternion rotation) {
    if (o) {
        o->transform().setLocalPosition(position);
        o->transform().setLocalRotation(rotation);
    }
}

void followMarker(engine::GameObject* target, const engine::GameObject* marker) {
    if (target && marker) {
        target->transform().setPositionAndRotation(marker->transform().position(), marker->transform().rotation());
    }
}

void setWeight(const engine::Weak<engine::TwoBoneIKConstraint>& c, float weight) {
    if (auto* constraint = c.get()) {
        constraint->weight = weight;
    }
}

} // namespace

namespace RigMath {

// Moves an angle towards the target the short way round, like a critically damped spring; velocity
// carries over between calls, so the caller must keep it. From 350 to 10 the raw difference of
// -340 becomes 20, so the target is 370 and the result may exceed 360.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    target = current + delta;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x: with a smoothTime of 0.1 and a step of 0.02, x is 0.4 and the result
    // about 0.67.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

// Positive when the forward vector points down: a y of -0.5 gives 30 degrees. The clamp keeps
// rounding just beyond 1 from making asin return NaN.
float SignedPitchDegrees(const engine::Quaternion& rotation) {
    const engine::Vector3 forward = rotation * engine::kForward;
    return glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
}

} // namespace RigMath

void PlayerAnimationRigging::EquipItem(GrabbableItem& item) {
    CurrentItem = &item;
    // The IK set-up comes before the placement below because it can change the holder's local
    // pose, and the item takes the holder's world pose.
    if (!IsEquipped) {
        IsEquipped = true;
        if (item.NeedIK) {
            SetupDataRiggingItem();
        } else {
            RemoveIKFromRig();
        }
    }
    if (engine::GameObject* holder = ItemEquipPos.get()) {
        item.gameObject().setParent(holder, true);
        item.transform().setPositionAndRotation(holder->transform().position(), holder->transform().rotation());
    }
}

void PlayerAnimationRigging::EnableSetup() {
    engine::GameObject& rat = Player ? Player->gameObject() : gameObject();
    if (!rat.getComponent<AnimationRiggingSetup>()) {
        rat.addComponent<AnimationRiggingSetup>();
    }
    // From here on the clipping correction and the weapon turn are skipped, so neither overwrites
    // the holder's pose during set-up.
    CanSetup = true;
    if (const GrabbableItem* item = CurrentItem.get()) {
        IKLeftHandPos = item->IKLeftHandPos;
        IKRightHandPos = item->IKRightHandPos;
    }
}

void PlayerAnimationRigging::SetupDataRiggingItem() {
    GrabbableItem* item = CurrentItem.get();
    if (!item) {
        return;
    }
    IKLeftHandPos = item->IKLeftHandPos;
    IKRightHandPos = item->IKRightHandPos;
    // The marker references are already replaced above, so the hand poses land on the new item's
    // markers; without Data the objects keep the poses they have.
    if (const AnimationRiggingData* data = item->Data.get()) {
        setLocalPose(ItemEquipPos.get(), data->IKItemHolderPos, data->IKItemHolderRot);
        setLocalPose(IKLeftHandPos.get(), data->IKLeftHandPos, data->IKLeftHandRot);
        setLocalPose(IKRightHandPos.get(), data->IKRightHandPos, data->IKRightHandRot);
        setLocalPose(IKLeftHintTarget.get(), data->IKLeftHintPos, data->IKLeftHintRot);
        setLocalPose(IKRightHintTarget.get(), data->IKRightHintPos, data->IKRightHintRot);
    }
}

void PlayerAnimationRigging::RemoveIKFromRig() {
    IKLeftHandPos.reset();
    IKRightHandPos.reset();
    setWeight(rightHandIK, 0.0f);
    setWeight(leftHandIK, 0.0f);
}

// The item leaves the paws after the delay, where it is in the world; an item equipped again meanwhile stays.
void PlayerAnimationRigging::UnEquipItem(float delayTime) {
    if (!IsEquipped) {
        return;
    }
    IsEquipped = false;
    IsClipping = false;
    RemoveIKFromRig();
    engine::Weak<PlayerAnimationRigging> self(this);
    // The release concerns the item held now, even if CurrentItem changes during the delay; weak
    // references allow either object to be destroyed before then.
    engine::Weak<GrabbableItem> item = CurrentItem;
    auto release = [self, item] {
        GrabbableItem* held = item.get();
        if (!self || !held) {
            return;
        }
        if (self->ItemEquipPos.get() && held->gameObject().parent() == self->ItemEquipPos.get()) {
            held->gameObject().setParent(nullptr, true);
        }
        if (self->CurrentItem.get() == held && !self->IsEquipped) {
            self->CurrentItem.reset();
        }
    };
    if (delayTime <= 0.0f) {
        release();
    } else {
        engine::invokeAfter(*this, delayTime, release);
    }
}

void PlayerAnimationRigging::fixedUpdate() {
    HandleIKFromRig();
    LookAtHitPoint(static_cast<float>(engine().time().fixedDeltaTime));
}

void PlayerAnimationRigging::HandleIKFromRig() {
    const GrabbableItem* item = CurrentItem.get();
    const AnimationRiggingData* data = item ? item->Data.get() : nullptr;
    // An item without Data falls through to the zero weights below, even when it needs IK.
    if (IsEquipped && data) {
        IKHandle(*item);
        if (data->NeedClipping && !CanSetup) {
            CheckClipping();
            OnClipping(*data, static_cast<float>(engine().time().fixedDeltaTime));
        }
        return;
    }
    if (auto* layer = rig.get()) {
        layer->weight = 0.0f;
    }
    setWeight(rightHandIK, 0.0f);
    setWeight(leftHandIK, 0.0f);
}

void PlayerAnimationRigging::IKHandle(const GrabbableItem& item) {
    if (!item.NeedIK) {
        return;
    }
    setWeight(leftHandIK, item.HolderType == ItemHolderType::TwoHand ? 1.0f : 0.0f);
    setWeight(rightHandIK, 1.0f);
    if (auto* layer = rig.get()) {
        layer->weight = 1.0f;
    }
    followMarker(leftHandTarget.get(), IKLeftHandPos.get());
    followMarker(rightHandTarget.get(), IKRightHandPos.get());
}

void PlayerAnimationRigging::CheckClipping() {
    const engine::GameObject* from = RayPoint.get();
    IsClipping = from && engine::PhysicsSystem::of(engine())
                             .raycast(from->transform().position(), from->transform().forward(), ClippingDistance,
                                      ClippingMask, engine::QueryTriggers::Ignore)
                             .has_value();
}

void PlayerAnimationRigging::OnClipping(const AnimationRiggingData& data, float step) {
    engine::GameObject* holder = ItemEquipPos.get();
    if (!holder) {
        return;
    }
    engine::Transform& t = holder->transform();
    // A fraction of the remaining distance, so the motion slows as it nears the goal: a factor of
    // 10 and a step of 0.02 cover 20 percent per step.
    const float move = std::clamp(ClippingFactor * step, 0.0f, 1.0f);
    const float turn = ClippingFactor * step;
    if (!IsClipping) {
        // Once back at rest the holder is left alone, so this pull does not work against the turn
        // in LookAtHitPoint().
        if (IsResetDefault) {
            return;
        }
        t.setLocalPosition(glm::mix(t.localPosition(), data.IKItemHolderPos, move));
        t.setLocalRotation(glm::slerp(t.localRotation(), data.IKItemHolderRot, turn));
        // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half
        // the angle between the two, so a value above 0.9 means within about 52 degrees.
        const float dot = std::abs(glm::dot(t.localRotation(), data.IKItemHolderRot));
        if (1.0f - dot < 0.1f && glm::distance(t.localPosition(), data.IKItemHolderPos) < 0.1f) {
            IsResetDefault = true;
        }
        return;
    }
    IsResetDefault = false;
    t.setLocalPosition(glm::mix(t.localPosition(), data.ClippingPos, move));
    t.setLocalRotation(glm::slerp(t.localRotation(), data.ClippingRot, turn));
}

void PlayerAnimationRigging::LookAtHitPoint(float step) {
    const GrabbableItem* item = CurrentItem.get();
    const PlayerControl* player = Player.get();
    const PlayerItemHandler* hand = player ? player->itemHandler() : nullptr;
    const WeaponBase* weapon = hand ? hand->CurrentWeapon.get() : nullptr;
    const engine::Camera* camera = player ? player->MainCamera.get() : nullptr;
    engine::GameObject* holder = ItemEquipPos.get();
    if (CanSetup || !item || item->RigType != RiggingType::Weapon || IsClipping || !weapon ||
        !weapon->NeedRotateFollow || !camera || !holder) {
        return;
    }
    const engine::Quaternion cameraRotation = camera->transform().rotation();
    const float pitch = std::clamp(RigMath::SignedPitchDegrees(cameraRotation), -10.0f, 50.0f);
    const float offset = player->PlayerControllerSo ? player->PlayerControllerSo->offsetCam : 0.0f;
    float yaw = MovementMath::YawDegrees(holder->transform().rotation());
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    yaw = RigMath::SmoothDampAngle(yaw, MovementMath::YawDegrees(cameraRotation) + offset, currentVelocityY,
                                   SmoothTime, step);
    // Pitch is applied first about the right axis, then yaw about the up axis, so the goal has no
    // roll.
    const engine::Quaternion goal =
        glm::angleAxis(glm::radians(yaw), engine::kUp) * glm::angleAxis(glm::radians(pitch), engine::kRight);
    holder->transform().setRotation(MovementMath::Nlerp(holder->transform().rotation(), goal, step * RotateFactor));
}

} // namespace game
