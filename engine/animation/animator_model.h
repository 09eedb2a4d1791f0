#pragma once

#include "engine/animation/animator_controller.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name; // "" when the animator has no controller
    double length = 0.0;
    bool loop = false;
    // Time in the state over its length: the whole part counts the loops; a non-looping state goes past 1 too.
    double normalizedTime = 0.0;

    bool isName(std::string_view state) const { return name == state; }
};

// The state machine of one animator, driven by an explicit time step. No poses are computed: it keeps which
// state plays, for how long, the cross-fade in progress and the parameters.
//
// A cross-fade asked for between steps starts at the next advance(): from then on the destination plays and
// its time runs, and once `duration` seconds have passed it becomes the current state. Until then
// currentState() is the source and nextState() the destination. A cross-fade to the state that is already
// current (or already the destination) changes nothing unless a restart is asked for. After a step the machine
// also takes the first authored transition whose conditions hold (from any state first, then from the current
// one), unless it is in a cross-fade.
class AnimatorModel {
public:
    AnimatorModel() = default;
    // Validates the controller (std::invalid_argument) and starts in its default state.
    explicit AnimatorModel(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* controller() const { return controller_.get(); }
    bool hasState(std::string_view state) const;

    void advance(double deltaTime);

    // An unknown state logs a warning and changes nothing.
    void crossFade(std::string_view state, double duration, bool restart = false);
    // Jumps to the state at the next advance, at the given normalised time, restarting it when it already plays.
    void play(std::string_view state, double normalizedTime = 0.0);

    AnimatorStateInfo currentState() const;
    std::optional<AnimatorStateInfo> nextState() const;
    bool isInTransition() const { return transition_.has_value(); }

    // Unknown parameters, or parameters of another kind, log a warning; getters then read 0 or false.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // Multiplies every time step; below 0 counts as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

    // Back to the default state with every parameter at its default and nothing pending.
    void rebind();

private:
    struct Playing {
        const AnimatorStateData* state = nullptr;
        double time = 0.0;
    };
    struct Transition {
        Playing destination;
        double duration = 0.0;
        double elapsed = 0.0;
    };
    struct Request {
        const AnimatorStateData* state = nullptr;
        double duration = 0.0;
        bool restart = false;
        double normalizedTime = 0.0;
    };
    struct Value {
        AnimatorParameterType type;
        float number = 0.0f;
        bool flag = false;
    };

    void begin(const Request& request);
    void takeAuthoredTransition();
    bool conditionsHold(const AnimatorTransition& t) const;
    Value* findValue(std::string_view name, AnimatorParameterType type, const char* what);
    const Value* findValue(std::string_view name, AnimatorParameterType type) const;
    static AnimatorStateInfo info(const Playing& p);

    std::shared_ptr<const AnimatorController> controller_;
    Playing current_;
    std::optional<Transition> transition_;
    std::optional<Request> request_;
    std::vector<std::pair<std::string, Value>> values_;
    float speed_ = 1.0f;
};

} // namespace engine
