/*
 * Turns a hit into a physical fall and undoes it afterwards. Two bus signals drive it: one stores
 * the hitter and the push and then switches the ragdoll on, the other switches it on or off
 * directly. Both end in setControls, which flips the rat between the animated body and the
 * simulated bones. While the ragdoll is on, lateUpdate carries the visible body along with the
 * root bone. The rest poses recorded in start are what every switch-off writes back.
 */
#include "game/player/ragdoll_controller.h"

#include "engine/scene/game_object.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/player/player_control.h"
#include "game/player/player_sounds.h"
#include "game/player/player_visual_effect_controller.h"
#include "game/player/unit_interacter.h"
#include "game/shell/ads/game_analytics.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void RagdollController::start() {
    // A missing bone still gets an entry, so rest_[i] keeps matching ragdollRb[i].
    for (const auto& bone : ragdollRb) {
        const engine::Rigidbody* body = bone.get();
        rest_.push_back(body ? RestPose{body->transform().localPosition(), body->transform().localRotation()}
                             : RestPose{engine::Vector3{0.0f}, engine::identityRotation()});
    }
    if (const engine::GameObject* visual = ragdollVisual.get()) {
        visualRest_ = {visual->transform().localPosition(), visual->transform().localRotation()};
    }
    if (signalBus) {
        signalBus->TrySubscribe<&RagdollController::SetHitter>(this);
        signalBus->TrySubscribe<&RagdollController::OnActiveRagdoll>(this);
        subscribed_ = true;
    }
    // Must follow the recording above, because it writes those poses back. It also sets the
    // starting state: controls on, bones kinematic.
    DisableRagdoll();
}

// A rat destroyed before the world's scope must not be called back.
void RagdollController::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&RagdollController::SetHitter>(this);
        signalBus->TryUnsubscribe<&RagdollController::OnActiveRagdoll>(this);
    }
}

// A second hit is ignored until the ragdoll is switched off and forgets the first hitter.
void RagdollController::SetHitter(const HitPlayer& hit) {
    if (hitter) {
        return;
    }
    // The hitter and the push are stored before ActiveRagdoll, which reads them.
    hitter = hit.hitter;
    knockbackDirection = hit.direction;
    knockbackForce = hit.force;
    ActiveRagdoll(true);
}

// Switching on twice does nothing the second time, while switching off runs the whole reset each
// time. Without a hitter the rat still falls, but gets no push and no event is logged.
void RagdollController::ActiveRagdoll(bool active) {
    if (!active) {
        DisableRagdoll();
        return;
    }
    if (inRagdollMode) {
        return;
    }
    EnableRagdoll();
    engine::Transform* by = hitter.get();
    if (!by) {
        return;
    }
    if (engine::Rigidbody* root = ragdollRb.empty() ? nullptr : ragdollRb.front().get()) {
        root->addForce(knockbackDirection * knockbackForce, engine::ForceMode::Force);
    }
    if (const auto* bot = by->gameObject().getComponentInParent<BotBehaviourController>()) {
        GameAnalytics::LogEventWithParameterAsync("rat_die",
                                                  {{"rat_die_attacker_id", std::int64_t{bot->NpcID}},
                                                   {"rat_die_type", static_cast<std::int64_t>(bot->NpcType)}});
    }
}

void RagdollController::AddForceUp(float force) {
    if (engine::Rigidbody* root = ragdollRb.empty() ? nullptr : ragdollRb.front().get()) {
        root->addForce(engine::kUp * force);
    }
}

// One flag drives two opposite groups. With true, the animator, scanner, hub and player colliders
// are on and the bones are kinematic with their colliders off; with false, all of it is reversed.
// A missing part is passed over and the rest still switch.
void RagdollController::setControls(bool enabled) const {
    if (auto* a = anim.get()) {
        a->setEnabled(enabled);
    }
    if (auto* body = playerRb.get()) {
        body->setIsKinematic(!enabled);
    }
    if (auto* scanner = unitInteracter.get()) {
        scanner->setEnabled(enabled);
    }
    if (auto* hub = playerControl.get()) {
        hub->setEnabled(enabled);
    }
    for (const auto& c : playerCol) {
        if (auto* collider = c.get()) {
            collider->setEnabled(enabled);
        }
    }
    for (const auto& c : ragdollCol) {
        if (auto* collider = c.get()) {
            collider->setEnabled(!enabled);
        }
    }
    for (const auto& b : ragdollRb) {
        if (auto* bone = b.get()) {
            bone->setIsKinematic(enabled);
        }
    }
}

void RagdollController::EnableRagdoll() {
    if (const PlayerControl* hub = playerControl.get()) {
        if (auto* effects = hub->EffectController.get()) {
            effects->PlayEffect("GetHit");
        }
    }
    PlayerSounds::PlayOneShot(engine(), "SFX_NPC_Attack", transform());
    PlayerSounds::PlayOneShot(engine(), "SFX_RatDie", transform());
    inRagdollMode = true;
    setControls(false);
}

// The bones go back to their places in the rat, so the next fall starts from the rat's pose.
void RagdollController::DisableRagdoll() {
    // Clearing the hitter is what lets SetHitter accept the next hit.
    hitter.reset();
    inRagdollMode = false;
    setControls(true);
    // The bones are kinematic again by now, so the simulation does not carry them off the poses
    // written here.
    for (std::size_t i = 0; i < ragdollRb.size() && i < rest_.size(); ++i) {
        if (engine::Rigidbody* bone = ragdollRb[i].get()) {
            bone->transform().setLocalPosition(rest_[i].position);
            bone->transform().setLocalRotation(rest_[i].rotation);
        }
    }
    if (engine::GameObject* visual = ragdollVisual.get()) {
        visual->transform().setLocalPosition(visualRest_.position);
        visual->transform().setLocalRotation(visualRest_.rotation);
    }
}

void RagdollController::lateUpdate() {
    engine::GameObject* visual = ragdollVisual.get();
    const engine::Rigidbody* root = ragdollRb.empty() ? nullptr : ragdollRb.front().get();
    if (!inRagdollMode || !visual || !root || rest_.empty()) {
        return;
    }
    // The body keeps the place it has beside the root bone at rest.
    const engine::Quaternion undo = glm::inverse(rest_.front().rotation);
    // The offset is expressed in the root bone's own axes, so it turns with the bone. With the
    // root at rest at (0, 1, 0) unrotated and the visual at the origin, it is (0, -1, 0); a root
    // lying at (5, 0.2, 3), turned 90 degrees about x, puts the visual at (5, 0.2, 2).
    const engine::Vector3 offset = undo * (visualRest_.position - rest_.front().position);
    const engine::Quaternion boneRotation = root->transform().rotation();
    visual->transform().setPositionAndRotation(root->transform().position() + boneRotation * offset,
                                               boneRotation * undo * visualRest_.rotation);
}

} // namespace game
