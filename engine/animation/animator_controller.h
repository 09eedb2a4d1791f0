#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

// A state plays one clip of `length` seconds; a looping state starts over, a non-looping one holds its last pose
// while its normalised time keeps growing past 1.
struct AnimatorStateData {
    std::string name;
    double length = 1.0;
    bool loop = false;
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less: a float against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A transition the machine takes by itself: from a state (or from any state when `from` is empty) to another
// when every condition holds and, with an exit time, once the source's normalised time has reached it.
// Triggers in the conditions are consumed when it is taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    double duration = 0.0; // seconds
    std::optional<double> exitTime;
};

// The authored animation set of a character: states, parameters and transitions. Shared by every animator that
// plays it; never changed while in use.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorStateData> states;
    std::string defaultState; // the first state when empty
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    const AnimatorStateData* findState(std::string_view name) const;
    const AnimatorParameter* findParameter(std::string_view name) const;
    // Throws std::invalid_argument naming the fault: no states, a duplicate or unknown name, a length that is not
    // positive, a condition on a parameter of the wrong kind.
    void validate() const;
};

} // namespace engine
