#pragma once

#include "engine/input/input_action.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputActionAsset;
class InputControls;

// A named group of actions that are enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }

    InputAction& addAction(InputActionSettings settings, std::vector<InputBinding> bindings);
    std::size_t actionCount() const { return actions_.size(); }
    InputAction& action(std::size_t index) const { return *actions_.at(index); }
    // By name, ignoring case; nullptr when there is none.
    InputAction* findAction(std::string_view name) const;
    // Throws std::out_of_range naming the action when there is none.
    InputAction& operator[](std::string_view name) const;

    void enable();
    void disable();
    // True when every action of the map is enabled.
    bool enabled() const;

    // The controls of the input system the asset belongs to; nullptr once that system is gone.
    const InputControls* controls() const;

private:
    InputActionAsset* asset_;
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

} // namespace engine
