#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"

#include <memory>
#include <string_view>

namespace game {

// The rat's animation calls; each does nothing while there is no animator.
class PlayerAnimationController : public engine::Component {
public:
    engine::Weak<engine::Animator> animator;

    void CrossFade(std::string_view stateName, double duration);
    void SetFloat(std::string_view parameter, float value);
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    void ApplyRootMotion(bool apply);

    // The rat's animation set: the seven states and four parameters the player's states use.
    static std::shared_ptr<const engine::AnimatorController> RatController();
};

} // namespace game
