/*
 * Runs the state machine in steps of advance(). Calls to crossFade() and play() only fill a single
 * pending request; the next advance() hands it to begin(), or, when there is none and no fade is
 * running, looks for an authored transition. Both routes end in begin(), which sets up the fade,
 * and the same step then moves time forward and may finish it. States are held as pointers into
 * the shared controller, which the model keeps alive, while parameter values are the model's own
 * copies.
 */
#include "engine/animation/animator_model.h"

#include "engine/log/log.h"

#include <cmath>

namespace engine {

namespace {

// Sums of frame steps drift by a few ulps; a fade of 0.1 s at 1/60 s must end on its sixth step.
constexpr double kTimeEpsilon = 1e-9;

} // namespace

AnimatorModel::AnimatorModel(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // Validation comes first because rebind() takes the first state or looks up the default one
    // and trusts the result.
    if (controller_) {
        controller_->validate();
    }
    rebind();
}

bool AnimatorModel::hasState(std::string_view state) const {
    return controller_ && controller_->findState(state) != nullptr;
}

// The speed is left as it was; everything else that changes during play is reset.
void AnimatorModel::rebind() {
    transition_.reset();
    request_.reset();
    values_.clear();
    current_ = {};
    if (!controller_) {
        return;
    }
    const auto& c = *controller_;
    current_.state = c.defaultState.empty() ? &c.states.front() : c.findState(c.defaultState);
    for (const auto& p : c.parameters) {
        values_.push_back({p.name, Value{p.type, p.defaultFloat, p.defaultBool}});
    }
}

void AnimatorModel::crossFade(std::string_view state, double duration, bool restart) {
    const AnimatorStateData* target = controller_ ? controller_->findState(state) : nullptr;
    if (!target) {
        log::warning("Animator: state '" + std::string(state) + "' could not be found");
        return;
    }
    // There is one slot, so a second call before the next advance() replaces the first. A negative
    // duration becomes 0.
    request_ = Request{target, duration > 0.0 ? duration : 0.0, restart, 0.0};
}

void AnimatorModel::play(std::string_view state, double normalizedTime) {
    crossFade(state, 0.0, true);
    // crossFade() may have refused the name and left an older request pending; the comparison
    // keeps that one's start time untouched.
    if (request_ && request_->state->name == state) {
        request_->normalizedTime = normalizedTime;
    }
}

void AnimatorModel::advance(double deltaTime) {
    if (!controller_) {
        return;
    }
    // A zero or negative step moves no time, yet a pending request or authored transition is still
    // taken below.
    const double dt = deltaTime > 0.0 ? deltaTime * speed_ : 0.0;
    if (request_) {
        const Request r = *request_;
        request_.reset();
        begin(r);
    } else if (!transition_) {
        takeAuthoredTransition();
    }
    // Time moves after the fade has begun, so a new fade gets this whole step: 0.1 s at 1/60 s
    // ends on the sixth advance, and a duration of 0 ends in the one that starts it.
    current_.time += dt;
    if (transition_) {
        transition_->destination.time += dt;
        transition_->elapsed += dt;
        // The destination keeps the time it gathered during the fade, so it carries on from there
        // once it is current.
        if (transition_->elapsed + kTimeEpsilon >= transition_->duration) {
            current_ = transition_->destination;
            transition_.reset();
        }
    }
}

void AnimatorModel::begin(const Request& request) {
    // During a fade from A to B, B counts as playing: asking for B without restart is ignored,
    // while asking for A makes B current and starts a fade back to A.
    const AnimatorStateData* playingTowards = transition_ ? transition_->destination.state : current_.state;
    if (request.state == playingTowards && !request.restart) {
        return;
    }
    // A fade that interrupts another one continues from the state the first was heading for.
    if (transition_) {
        current_ = transition_->destination;
        transition_.reset();
    }
    // The normalised start is turned into seconds: 0.5 in a state of 2 s starts at 1 s.
    transition_ = Transition{{request.state, request.normalizedTime * request.state->length}, request.duration, 0.0};
}

// Takes at most one transition per step. Any-state transitions go before those of the current
// state, and within each group the controller's list order decides. It runs only outside a fade,
// so a trigger set during one waits until the fade is over.
void AnimatorModel::takeAuthoredTransition() {
    auto consider = [&](bool fromAny) {
        for (const auto& t : controller_->transitions) {
            if (t.from.empty() != fromAny || (!fromAny && t.from != current_.state->name)) {
                continue;
            }
            if (fromAny && t.to == current_.state->name) {
                continue; // an any-state transition does not restart the state it leads to
            }
            if (!conditionsHold(t)) {
                continue;
            }
            for (const auto& condition : t.conditions) {
                // Conditions on bools and floats find no trigger here; passing null keeps that
                // ordinary case from logging a warning.
                if (Value* v = findValue(condition.parameter, AnimatorParameterType::Trigger, nullptr)) {
                    v->flag = false;
                }
            }
            // Restart is set so that a transition from a state to itself is not dropped by
            // begin().
            begin(Request{controller_->findState(t.to), t.duration, true, 0.0});
            return true;
        }
        return false;
    };
    if (!consider(true)) {
        consider(false);
    }
}

bool AnimatorModel::conditionsHold(const AnimatorTransition& t) const {
    // Normalised time is not wrapped at each loop: with a length of 2 s and an exit time of 0.75
    // this passes from 1.5 s on, and still passes early in the second loop.
    if (t.exitTime && info(current_).normalizedTime + kTimeEpsilon < *t.exitTime) {
        return false;
    }
    // With no conditions the loop is skipped, so the exit time alone decides, or nothing does and
    // the transition is taken at once.
    for (const auto& c : t.conditions) {
        const Value* v = nullptr;
        for (const auto& [name, value] : values_) {
            if (name == c.parameter) {
                v = &value;
            }
        }
        if (!v) {
            return false;
        }
        switch (c.mode) {
        case AnimatorConditionMode::If:
            if (!v->flag) {
                return false;
            }
            break;
        case AnimatorConditionMode::IfNot:
            if (v->flag) {
                return false;
            }
            break;
        case AnimatorConditionMode::Greater:
            if (!(v->number > c.threshold)) {
                return false;
            }
            break;
        case AnimatorConditionMode::Less:
            if (!(v->number < c.threshold)) {
                return false;
            }
            break;
        }
    }
    return true;
}

AnimatorStateInfo AnimatorModel::info(const Playing& p) {
    if (!p.state) {
        return {};
    }
    // A looping state of 2 s at time 5 gives 2.5: two full loops and half of the third.
    double normalized = p.time / p.state->length;
    // A state read on the frame its clip ends says 1, not 0.9999999.
    if (const double whole = std::round(normalized); std::abs(normalized - whole) < kTimeEpsilon) {
        normalized = whole;
    }
    return {p.state->name, p.state->length, p.state->loop, normalized};
}

AnimatorStateInfo AnimatorModel::currentState() const {
    return info(current_);
}

std::optional<AnimatorStateInfo> AnimatorModel::nextState() const {
    if (!transition_) {
        return std::nullopt;
    }
    return info(transition_->destination);
}

// A parameter of another type counts as not found. A null `what` makes the miss silent.
AnimatorModel::Value* AnimatorModel::findValue(std::string_view name, AnimatorParameterType type, const char* what) {
    for (auto& [n, v] : values_) {
        if (n == name && v.type == type) {
            return &v;
        }
    }
    if (what) {
        log::warning("Animator: " + std::string(what) + " parameter '" + std::string(name) + "' does not exist");
    }
    return nullptr;
}

// Used by the getters; a miss is not logged.
const AnimatorModel::Value* AnimatorModel::findValue(std::string_view name, AnimatorParameterType type) const {
    for (const auto& [n, v] : values_) {
        if (n == name && v.type == type) {
            return &v;
        }
    }
    return nullptr;
}

void AnimatorModel::setFloat(std::string_view name, float value) {
    if (Value* v = findValue(name, AnimatorParameterType::Float, "float")) {
        v->number = value;
    }
}

float AnimatorModel::getFloat(std::string_view name) const {
    const Value* v = findValue(name, AnimatorParameterType::Float);
    return v ? v->number : 0.0f;
}

void AnimatorModel::setBool(std::string_view name, bool value) {
    if (Value* v = findValue(name, AnimatorParameterType::Bool, "bool")) {
        v->flag = value;
    }
}

bool AnimatorModel::getBool(std::string_view name) const {
    const Value* v = findValue(name, AnimatorParameterType::Bool);
    return v && v->flag;
}

void AnimatorModel::setTrigger(std::string_view name) {
    if (Value* v = findValue(name, AnimatorParameterType::Trigger, "trigger")) {
        v->flag = true;
    }
}

void AnimatorModel::resetTrigger(std::string_view name) {
    if (Value* v = findValue(name, AnimatorParameterType::Trigger, "trigger")) {
        v->flag = false;
    }
}

bool AnimatorModel::isTriggerSet(std::string_view name) const {
    const Value* v = findValue(name, AnimatorParameterType::Trigger);
    return v && v->flag;
}

} // namespace engine
