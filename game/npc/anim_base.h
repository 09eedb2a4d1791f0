#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

// A character's animation front: remembers the last state or trigger asked for, so asking again for the same
// one does nothing (the replayable cross-fade restarts it anyway). The animator is found among the object's
// children when the component wakes.
class AnimBase : public engine::CloneableComponent<AnimBase> {
public:
    engine::Animator* Anim() const { return anim_.get(); }
    const std::string& AnimState() const { return animState; }

    void CrossFadeAnim(std::string_view state, float seconds);
    void CrossFadeReplayAbleAnim(std::string_view state, float seconds);
    void ChangeAnim(std::string_view trigger);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetSpeed(float speed);
    void ResetAnimState() { animState.clear(); }
    // The length in seconds of the current state of the base layer.
    float GetCurrentAnimationDuration() const;

    // Controller swaps: a new base controller (remembered), a stand-in over it, and the way back to the base.
    void SetAnimatorController(std::shared_ptr<const engine::AnimatorController> controller);
    void OverrideAnimatorController(std::shared_ptr<const engine::AnimatorController> controller);
    void RestoreBaseAnimatorController();
    // Sets the current trigger again.
    void ResetAnim();

    std::string animState;

protected:
    void awake() override;
    void onDisable() override { ResetAnimState(); }

private:
    engine::Weak<engine::Animator> anim_;
    std::shared_ptr<const engine::AnimatorController> baseController_;
};

} // namespace game
