/*
 * Owns the actions of one map, finds them by normalised name and switches them on or off together.
 * Controls are reached through the owning asset, which must therefore outlive the map.
 */
#include "engine/input/input_action_map.h"

#include "engine/input/control_path.h"
#include "engine/input/input_action_asset.h"

#include <stdexcept>

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : asset_(&asset), name_(std::move(name)), id_(std::move(id)) {}

InputAction& InputActionMap::addAction(InputActionSettings settings, std::vector<InputBinding> bindings) {
    // Names that differ only in what normalisation removes count as the same action, since
    // findAction could never reach the second one.
    if (findAction(settings.name)) {
        throw std::invalid_argument("Input action map '" + name_ + "' already has an action '" + settings.name + "'");
    }
    // The action keeps a reference to this map, and its own allocation keeps its address fixed as
    // the vector grows.
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(settings), std::move(bindings)));
    return *actions_.back();
}

InputAction* InputActionMap::findAction(std::string_view name) const {
    const std::string wanted = normalizeControlPath(name);
    for (const auto& a : actions_) {
        if (normalizeControlPath(a->name()) == wanted) {
            return a.get();
        }
    }
    return nullptr;
}

InputAction& InputActionMap::operator[](std::string_view name) const {
    if (InputAction* a = findAction(name)) {
        return *a;
    }
    throw std::out_of_range("Input action map '" + name_ + "' has no action '" + std::string(name) + "'");
}

void InputActionMap::enable() {
    for (const auto& a : actions_) {
        a->enable();
    }
}

void InputActionMap::disable() {
    for (const auto& a : actions_) {
        a->disable();
    }
}

// One disabled action makes the whole map count as not enabled, and so does having no actions,
// even after enable().
bool InputActionMap::enabled() const {
    for (const auto& a : actions_) {
        if (!a->enabled()) {
            return false;
        }
    }
    return !actions_.empty();
}

const InputControls* InputActionMap::controls() const {
    return asset_->controls();
}

} // namespace engine
