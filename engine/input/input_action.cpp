/*
 * Turns bound control values into an action's phases and callbacks. The constructor compiles
 * bindings into sources; on a control change, evaluate() reduces those sources to one vector and
 * apply() compares it with the current phase to decide what to raise. Handlers run synchronously
 * inside notify() and may change the phase, so code following a notification checks phase_ again
 * before moving on.
 */
#include "engine/input/input_action.h"

#include "engine/input/control_path.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_controls.h"

#include <stdexcept>

namespace engine {

namespace {

constexpr float kButtonPressPoint = 0.5f;

} // namespace

bool InputActionCallbackContext::readValueAsButton() const {
    return glm::length(value) >= kButtonPressPoint;
}

InputAction::InputAction(InputActionMap& map, InputActionSettings settings, std::vector<InputBinding> bindings)
    : map_(&map), settings_(std::move(settings)), bindings_(std::move(bindings)) {
    compileSources();
}

// Flattens the bindings so that evaluate() needs no name lookups. A composite takes the parts
// directly after it into four slots ordered as kParts; a part left out keeps an empty path, and a
// repeated one overwrites the earlier path.
void InputAction::compileSources() {
    static constexpr std::string_view kParts[] = {"up", "down", "left", "right"};
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        if (b.isPartOfComposite) {
            throw std::invalid_argument("Input action '" + name() + "': composite part '" + b.name +
                                        "' has no composite before it");
        }
        if (!b.isComposite) {
            sources_.push_back({{normalizeControlPath(b.path)}, false});
            continue;
        }
        Source composite{std::vector<std::string>(4), true};
        // Advances the outer index too, so the parts taken here are not met again as strays, which
        // would throw.
        for (; i + 1 < bindings_.size() && bindings_[i + 1].isPartOfComposite; ++i) {
            const InputBinding& part = bindings_[i + 1];
            const std::string partName = normalizeControlPath(part.name);
            std::size_t slot = 0;
            while (slot < 4 && kParts[slot] != partName) {
                ++slot;
            }
            if (slot == 4) {
                throw std::invalid_argument("Input action '" + name() + "': unknown composite part '" + part.name +
                                            "'");
            }
            composite.paths[slot] = normalizeControlPath(part.path);
        }
        sources_.push_back(std::move(composite));
    }
}

bool InputAction::inProgress() const {
    return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
}

bool InputAction::listensTo(std::string_view normalizedPath) const {
    for (const Source& s : sources_) {
        for (const std::string& p : s.paths) {
            if (p == normalizedPath) {
                return true;
            }
        }
    }
    return false;
}

Vector2 InputAction::evaluate(const InputControls& controls) const {
    Vector2 best{0.0f};
    float bestLength = 0.0f;
    for (const Source& s : sources_) {
        Vector2 v{0.0f};
        if (s.composite) {
            auto part = [&](int slot) { return s.paths[slot].empty() ? 0.0f : controls.value(s.paths[slot]).x; };
            // Right minus left, up minus down: up and right held give (1, 1), normalized to about
            // (0.71, 0.71). Opposite keys cancel to zero, which must not be normalized.
            v = Vector2{part(3) - part(2), part(0) - part(1)};
            // Digital keys give a unit direction, diagonals included.
            if (glm::length(v) > 0.0f) {
                v = glm::normalize(v);
            }
        } else {
            v = controls.value(s.paths[0]);
        }
        // Of several bound controls the one pushed furthest drives the action; the first wins a tie.
        const float length = glm::length(v);
        if (length > bestLength) {
            best = v;
            bestLength = length;
        }
    }
    // Processors run after the choice between sources, so normalizing cannot affect which control
    // wins.
    for (InputProcessor p : settings_.processors) {
        if (p == InputProcessor::NormalizeVector2) {
            best = glm::length(best) > 1e-6f ? glm::normalize(best) : Vector2{0.0f};
        }
    }
    return best;
}

// A length of 0.4 actuates a value action but not a button, which needs 0.5.
bool InputAction::actuated(Vector2 value) const {
    const float length = glm::length(value);
    return settings_.type == InputActionType::Button ? length >= kButtonPressPoint : length > 0.0f;
}

void InputAction::enable() {
    if (enabled()) {
        return;
    }
    phase_ = InputActionPhase::Waiting;
    value_ = Vector2{0.0f};
    // A control already held at this moment either starts the action at the pending check or is
    // ignored until let go, depending on initialStateCheck.
    if (settings_.initialStateCheck) {
        initialCheckPending_ = true;
    } else if (const InputControls* controls = map_->controls()) {
        waitingForRelease_ = actuated(evaluate(*controls));
    }
}

void InputAction::disable() {
    if (!enabled()) {
        return;
    }
    initialCheckPending_ = false;
    waitingForRelease_ = false;
    // An action in progress ends with a Canceled callback carrying zero. Disabled is set
    // afterwards because notify() overwrites phase_.
    if (inProgress()) {
        value_ = Vector2{0.0f};
        notify(InputActionPhase::Canceled, "");
    }
    phase_ = InputActionPhase::Disabled;
}

void InputAction::controlChanged(const InputControls& controls, std::string_view path) {
    if (!enabled()) {
        return;
    }
    // This evaluation covers the pending check, which would otherwise apply the same state again.
    initialCheckPending_ = false;
    apply(evaluate(controls), path);
}

void InputAction::runPendingInitialCheck(const InputControls& controls) {
    if (enabled() && initialCheckPending_) {
        initialCheckPending_ = false;
        apply(evaluate(controls), "");
    }
}

void InputAction::apply(Vector2 value, std::string_view control) {
    const bool isActuated = actuated(value);
    // The update that reports the release only clears the flag; the next actuation can start the
    // action.
    if (waitingForRelease_) {
        waitingForRelease_ = isActuated;
        return;
    }
    if (!inProgress()) {
        value_ = value;
        if (isActuated) {
            notify(InputActionPhase::Started, control);
            if (phase_ == InputActionPhase::Started) { // a handler may have disabled the action
                notify(InputActionPhase::Performed, control);
            }
        }
        return;
    }
    if (!isActuated) {
        value_ = value;
        notify(InputActionPhase::Canceled, control);
        // Return to Waiting only if the handler left the phase alone; otherwise an action disabled
        // in the callback would come back to life.
        if (phase_ == InputActionPhase::Canceled) {
            phase_ = InputActionPhase::Waiting;
        }
        return;
    }
    const bool changed = value != value_;
    value_ = value;
    // A held button performs once per press, while a value action performs again whenever its
    // vector changes.
    if (changed && settings_.type == InputActionType::Value) {
        notify(InputActionPhase::Performed, control);
    }
}

void InputAction::notify(InputActionPhase phase, std::string_view control) {
    // Set before raising, so handlers see the new phase and any change they make to it survives
    // the call.
    phase_ = phase;
    InputActionCallbackContext context{this, phase, value_, std::string(control)};
    switch (phase) {
    case InputActionPhase::Started:
        started.raise(context);
        break;
    case InputActionPhase::Performed:
        performed.raise(context);
        break;
    case InputActionPhase::Canceled:
        canceled.raise(context);
        break;
    default:
        break;
    }
}

} // namespace engine
