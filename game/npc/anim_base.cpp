/*
 * Passes animation requests to an animator found among the object's children and keeps the last
 * requested state or trigger in one string shared by cross-fades and triggers. A plain cross-fade
 * or trigger that matches this string is dropped, so clearing it lets the same request through
 * again. While no animator is found, requests have no effect on playback.
 */
#include "game/npc/anim_base.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace game {

void AnimBase::awake() {
    anim_ = gameObject().getComponentInChildren<engine::Animator>(true);
}

void AnimBase::CrossFadeAnim(std::string_view state, float seconds) {
    if (animState == state) {
        return;
    }
    // Recorded even when there is no animator, unlike ChangeAnim, which then leaves the remembered
    // name as it was.
    animState = state;
    if (auto* anim = Anim()) {
        anim->crossFade(state, seconds);
    }
}

void AnimBase::CrossFadeReplayAbleAnim(std::string_view state, float seconds) {
    animState = state;
    if (auto* anim = Anim()) {
        anim->crossFade(state, seconds, true);
    }
}

void AnimBase::ChangeAnim(std::string_view trigger) {
    auto* anim = Anim();
    if (animState == trigger || !anim) {
        return;
    }
    animState = trigger;
    // Clears a trigger of this name that is still waiting, so the set below starts from a known
    // state.
    if (!trigger.empty()) {
        anim->resetTrigger(trigger);
    }
    anim->setTrigger(trigger);
}

void AnimBase::SetFloat(std::string_view name, float value) {
    if (auto* anim = Anim()) {
        anim->setFloat(name, value);
    }
}

void AnimBase::SetBool(std::string_view name, bool value) {
    if (auto* anim = Anim()) {
        anim->setBool(name, value);
    }
}

void AnimBase::SetSpeed(float speed) {
    if (auto* anim = Anim()) {
        anim->setSpeed(speed);
    }
}

float AnimBase::GetCurrentAnimationDuration() const {
    const auto* anim = Anim();
    const float length = anim ? static_cast<float>(anim->currentState().length) : 0.0f;
    engine::log::info(fmt::format("Current Animation Time (actual): {}", length));
    return length;
}

void AnimBase::SetAnimatorController(std::shared_ptr<const engine::AnimatorController> controller) {
    // Copied before the move below; RestoreBaseAnimatorController needs this reference after an
    // override.
    baseController_ = controller;
    if (auto* anim = Anim()) {
        anim->setController(std::move(controller));
    }
}

void AnimBase::OverrideAnimatorController(std::shared_ptr<const engine::AnimatorController> controller) {
    if (auto* anim = Anim()) {
        anim->setController(std::move(controller));
    }
}

void AnimBase::RestoreBaseAnimatorController() {
    if (auto* anim = Anim()) {
        anim->setController(baseController_);
    }
    // Forgetting the last request lets the next one reach the restored controller even if it names
    // the same state.
    ResetAnimState();
}

void AnimBase::ResetAnim() {
    if (auto* anim = Anim(); anim && !animState.empty()) {
        anim->setTrigger(animState);
    }
}

} // namespace game
