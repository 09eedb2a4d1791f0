#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputAction;
class InputActionMap;
class InputControls;

enum class InputActionType { Value, Button };

// Waiting: enabled and at rest. A Value action goes Started then Performed when its control leaves zero, Performed
// again on each change, and Canceled (then Waiting) when it returns to zero. A Button goes Started then Performed
// when pressed past half-way and Canceled when released.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

enum class InputProcessor { NormalizeVector2 };

// One binding as written in the action set. A composite ("2DVector") is followed by its parts (up, down, left,
// right), each with its own control path.
struct InputBinding {
    std::string id;
    std::string name;
    std::string path;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

// What an action's handlers receive: the action, the phase being reported and the processed value at that moment.
struct InputActionCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vector2 value{0.0f};
    std::string control; // the control path whose change caused the notification ("" for enable and disable)

    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }

    // float reads the first component; Vector2 reads both.
    template <typename T>
    T readValue() const {
        if constexpr (std::is_same_v<T, Vector2>) {
            return value;
        } else {
            static_assert(std::is_same_v<T, float>, "readValue supports float and Vector2");
            return value.x;
        }
    }
    bool readValueAsButton() const;
};

struct InputActionSettings {
    std::string id;
    std::string name;
    InputActionType type = InputActionType::Value;
    std::string expectedControlType;
    std::vector<InputProcessor> processors;
    bool initialStateCheck = false;
};

// An action of an action map: listens to the controls its bindings name, turns their values into phases.
class InputAction {
public:
    InputAction(InputActionMap& map, InputActionSettings settings, std::vector<InputBinding> bindings);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return settings_.name; }
    const std::string& id() const { return settings_.id; }
    InputActionType type() const { return settings_.type; }
    const InputActionSettings& settings() const { return settings_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    InputActionMap& actionMap() const { return *map_; }

    // Enabling starts listening; with the initial state check a control already held is reported at the next
    // input update, without it the action waits until that control has been released. Disabling cancels an action
    // in progress.
    void enable();
    void disable();
    bool enabled() const { return phase_ != InputActionPhase::Disabled; }
    InputActionPhase phase() const { return phase_; }
    // True between Started/Performed and Canceled.
    bool inProgress() const;

    template <typename T>
    T readValue() const {
        InputActionCallbackContext c;
        c.value = value_;
        return c.readValue<T>();
    }

    Event<const InputActionCallbackContext&> started;
    Event<const InputActionCallbackContext&> performed;
    Event<const InputActionCallbackContext&> canceled;

    // Called by the input system.
    bool listensTo(std::string_view normalizedPath) const;
    void controlChanged(const InputControls& controls, std::string_view path);
    void runPendingInitialCheck(const InputControls& controls);

private:
    struct Source {
        std::vector<std::string> paths; // one path, or up, down, left, right of a composite
        bool composite = false;
    };

    void compileSources();
    Vector2 evaluate(const InputControls& controls) const;
    bool actuated(Vector2 value) const;
    void apply(Vector2 value, std::string_view control);
    void notify(InputActionPhase phase, std::string_view control);

    InputActionMap* map_;
    InputActionSettings settings_;
    std::vector<InputBinding> bindings_;
    std::vector<Source> sources_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_{0.0f};
    bool initialCheckPending_ = false;
    bool waitingForRelease_ = false;
};

} // namespace engine
