/*
 * Passes the player's animation calls on to the animator, looking up the weak reference on each
 * call so that a missing or destroyed animator turns the call into nothing. It also builds the
 * shared table of state and parameter names.
 */
#include "game/player/player_animation_controller.h"

namespace game {

void PlayerAnimationController::CrossFade(std::string_view stateName, double duration) {
    if (auto* a = animator.get()) {
        a->crossFade(stateName, duration);
    }
}

void PlayerAnimationController::SetFloat(std::string_view parameter, float value) {
    if (auto* a = animator.get()) {
        a->setFloat(parameter, value);
    }
}

void PlayerAnimationController::SetTrigger(std::string_view parameter) {
    if (auto* a = animator.get()) {
        a->setTrigger(parameter);
    }
}

void PlayerAnimationController::ResetTrigger(std::string_view parameter) {
    if (auto* a = animator.get()) {
        a->resetTrigger(parameter);
    }
}

void PlayerAnimationController::SetBool(std::string_view parameter, bool value) {
    if (auto* a = animator.get()) {
        a->setBool(parameter, value);
    }
}

void PlayerAnimationController::ApplyRootMotion(bool apply) {
    if (auto* a = animator.get()) {
        a->applyRootMotion = apply;
    }
}

// Built on the first call and shared by all later ones; C++ makes the initialisation of a local
// static thread-safe.
std::shared_ptr<const engine::AnimatorController> PlayerAnimationController::RatController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Rat";
        c->states = {{"Lomotion", 1.0, true}, {"Run", 0.6, true},        {"Jump", 0.5, false}, {"Fly", 1.0, true},
                     {"Throw", 0.8, false},   {"Paraglider", 1.0, true}, {"Drive", 1.0, true}};
        // Has to match a name in the states list letter for letter, spelling included.
        c->defaultState = "Lomotion";
        c->parameters = {{"MoveSpeed", engine::AnimatorParameterType::Float},
                         {"isJumping", engine::AnimatorParameterType::Bool},
                         {"isGrabItem", engine::AnimatorParameterType::Bool},
                         {"isHoldingGun", engine::AnimatorParameterType::Bool}};
        // Runs while the object is still mutable; callers get it as const, so one holder cannot
        // change the set for the others.
        c->validate();
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

} // namespace game
