#pragma once

#include "engine/input/input_action_map.h"
#include "engine/scene/weak.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

// A set of action maps, read from its JSON definition:
//   {"name": "...", "maps": [{"name": "...", "id": "...",
//       "actions": [{"name", "id", "type": "Value"|"Button", "expectedControlType", "processors", "interactions",
//                    "initialStateCheck"}],
//       "bindings": [{"name", "id", "path", "action", "interactions", "processors", "groups",
//                     "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": []}
// A composite binding has the path "2DVector" and is followed by its parts named up, down, left and right.
// Processors are "NormalizeVector2"; interactions and per-binding processors are not supported.
// The asset hears the controls of the input system it was loaded into while both exist.
class InputActionAsset {
public:
    // Throws std::invalid_argument with the reason when the definition is malformed or uses what is not supported.
    static std::unique_ptr<InputActionAsset> fromJson(std::string_view json, InputSystem& system);

    InputActionAsset(std::string name, InputSystem& system);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    const std::string& name() const { return name_; }
    InputActionMap& addMap(std::string name, std::string id = {});
    std::size_t mapCount() const { return maps_.size(); }
    InputActionMap& map(std::size_t index) const { return *maps_.at(index); }
    InputActionMap* findActionMap(std::string_view name) const;
    // "Map/Action" or just "Action" (the first map that has it); nullptr when there is none.
    InputAction* findAction(std::string_view nameOrPath) const;
    // Every binding of every action, map by map.
    std::vector<InputBinding> bindings() const;

    void enable();
    void disable();

    const InputControls* controls() const;
    // Tells every enabled action listening to the control; called by the input system.
    void controlChanged(std::string_view normalizedPath);
    void runPendingInitialChecks();

private:
    std::string name_;
    Weak<InputSystem> system_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

} // namespace engine
