/*
 * Finds states and parameters by name and checks that a controller's data fits together.
 * validate() stops at the first fault and throws, with the controller's name in the message.
 * AnimatorModel runs it on construction and afterwards uses lookup results without a null check,
 * so a rule loosened here has to be handled there.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void fail(const AnimatorController& c, const std::string& why) {
    throw std::invalid_argument("Animator controller '" + c.name + "': " + why);
}

// Floats accept only Greater and Less, bools only If and IfNot, and triggers only If.
void validateCondition(const AnimatorController& c, const AnimatorCondition& condition) {
    const AnimatorParameter* p = c.findParameter(condition.parameter);
    if (!p) {
        fail(c, "a transition tests the unknown parameter '" + condition.parameter + "'");
    }
    const bool numeric =
        condition.mode == AnimatorConditionMode::Greater || condition.mode == AnimatorConditionMode::Less;
    const bool fits =
        numeric ? p->type == AnimatorParameterType::Float
                : p->type != AnimatorParameterType::Float &&
                      !(p->type == AnimatorParameterType::Trigger && condition.mode == AnimatorConditionMode::IfNot);
    if (!fits) {
        fail(c, "parameter '" + condition.parameter + "' cannot be tested that way");
    }
}

} // namespace

// The pointer leads into the states vector, so it is good only while that vector is unchanged;
// AnimatorModel holds on to such pointers.
const AnimatorStateData* AnimatorController::findState(std::string_view wanted) const {
    for (const auto& s : states) {
        if (s.name == wanted) {
            return &s;
        }
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view wanted) const {
    for (const auto& p : parameters) {
        if (p.name == wanted) {
            return &p;
        }
    }
    return nullptr;
}

void AnimatorController::validate() const {
    if (states.empty()) {
        fail(*this, "it has no states");
    }
    std::set<std::string, std::less<>> seen;
    for (const auto& s : states) {
        if (!seen.insert(s.name).second) {
            fail(*this, "state '" + s.name + "' appears twice");
        }
        // The negated test also refuses NaN. Length later divides a state's time, so zero must not
        // pass.
        if (!(s.length > 0.0) || !std::isfinite(s.length)) {
            fail(*this, "state '" + s.name + "' needs a positive length");
        }
    }
    if (!defaultState.empty() && !findState(defaultState)) {
        fail(*this, "the default state '" + defaultState + "' does not exist");
    }
    // States and parameters are checked apart, so one of each may share a name.
    seen.clear();
    for (const auto& p : parameters) {
        if (!seen.insert(p.name).second) {
            fail(*this, "parameter '" + p.name + "' appears twice");
        }
    }
    for (const auto& t : transitions) {
        if ((!t.from.empty() && !findState(t.from)) || !findState(t.to)) {
            fail(*this, "a transition from '" + t.from + "' to '" + t.to + "' names an unknown state");
        }
        if (t.duration < 0.0) {
            fail(*this, "a transition to '" + t.to + "' has a negative duration");
        }
        for (const auto& condition : t.conditions) {
            validateCondition(*this, condition);
        }
    }
}

} // namespace engine
