/*
 * Builds the game's input actions from a JSON text held in the program and ties each one to a
 * handler method. The constructor loads the text into asset_, finds its two maps by name and makes
 * a wrapper for each that pairs actions with member functions of the callback interfaces.
 * InputReader then registers itself through SetCallbacks and enables the character map, which
 * brings its On methods into play. The query methods search the loaded actions and bindings.
 */
#include "game/player/input/player_input.h"

#include "engine/input/control_path.h"
#include "engine/input/input_system.h"

#include <algorithm>

namespace game {
namespace {

// The action set as its asset defines it. Beside the phone's on-screen controls and the gamepad, the desktop
// keyboard and mouse reach the same actions: the arrow keys as a second movement composite, f for the jetpack,
// e for the context action on offer (grab, feed, skin, drop), q to throw and the right mouse button for an
// attack.
constexpr std::string_view kDefinition = R"json({
  "name": "PlayerInput",
  "maps": [
    {
      "name": "CharacterControls",
      "id": "5a1f0c4e-0001-4c1b-9a55-000000000001",
      "actions": [
        {"name": "Move", "type": "Value", "id": "5a1f0c4e-0101-4c1b-9a55-000000000001", "expectedControlType": "Vector2",
         "processors": "NormalizeVector2", "interactions": "", "initialStateCheck": true},
        {"name": "Jump", "type": "Button", "id": "5a1f0c4e-0102-4c1b-9a55-000000000001", "expectedControlType": "Button",
         "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Pickup", "type": "Button", "id": "5a1f0c4e-0103-4c1b-9a55-000000000001",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Throw", "type": "Button", "id": "5a1f0c4e-0104-4c1b-9a55-000000000001",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Attack", "type": "Button", "id": "5a1f0c4e-0105-4c1b-9a55-000000000001",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Look", "type": "Value", "id": "5a1f0c4e-0106-4c1b-9a55-000000000001", "expectedControlType": "Vector2",
         "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "Fly", "type": "Button", "id": "5a1f0c4e-0107-4c1b-9a55-000000000001", "expectedControlType": "Button",
         "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "5a1f0c4e-0201-4c1b-9a55-000000000001", "path": "<Gamepad>/leftStick", "action": "Move",
         "interactions": "", "processors": "", "groups": "", "isComposite": false, "isPartOfComposite": false},
        {"name": "2D Vector", "id": "5a1f0c4e-0202-4c1b-9a55-000000000001", "path": "2DVector", "action": "Move",
         "interactions": "", "processors": "", "groups": "", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "id": "5a1f0c4e-0203-4c1b-9a55-000000000001", "path": "<Keyboard>/w", "action": "Move",
         "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "id": "5a1f0c4e-0204-4c1b-9a55-000000000001", "path": "<Keyboard>/s", "action": "Move",
         "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "id": "5a1f0c4e-0205-4c1b-9a55-000000000001", "path": "<Keyboard>/a", "action": "Move",
         "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "id": "5a1f0c4e-0206-4c1b-9a55-000000000001", "path": "<Keyboard>/d", "action": "Move",
         "isComposite": false, "isPartOfComposite": true},
        {"name": "Arrows", "id": "5a1f0c4e-0207-4c1b-9a55-000000000001", "path": "2DVector", "action": "Move",
         "interactions": "", "processors": "", "groups": "", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "id": "5a1f0c4e-0208-4c1b-9a55-000000000001", "path": "<Keyboard>/upArrow", "action": "Move",
         "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "id": "5a1f0c4e-0209-4c1b-9a55-000000000001", "path": "<Keyboard>/downArrow",
         "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "id": "5a1f0c4e-020a-4c1b-9a55-000000000001", "path": "<Keyboard>/leftArrow",
         "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "id": "5a1f0c4e-020b-4c1b-9a55-000000000001", "path": "<Keyboard>/rightArrow",
         "action": "Move", "isComposite": false, "isPartOfComposite": true},
        {"name": "", "id": "5a1f0c4e-020c-4c1b-9a55-000000000001", "path": "<Keyboard>/space", "action": "Jump"},
        {"name": "", "id": "5a1f0c4e-020d-4c1b-9a55-000000000001", "path": "<Gamepad>/buttonNorth", "action": "Jump"},
        {"name": "", "id": "5a1f0c4e-020e-4c1b-9a55-000000000001", "path": "<Gamepad>/buttonSouth", "action": "Pickup"},
        {"name": "", "id": "5a1f0c4e-020f-4c1b-9a55-000000000001", "path": "<Gamepad>/buttonWest", "action": "Throw"},
        {"name": "", "id": "5a1f0c4e-0210-4c1b-9a55-000000000001", "path": "<Gamepad>/buttonEast", "action": "Attack"},
        {"name": "", "id": "5a1f0c4e-0211-4c1b-9a55-000000000001", "path": "<Mouse>/rightButton", "action": "Attack"},
        {"name": "", "id": "5a1f0c4e-0212-4c1b-9a55-000000000001", "path": "<Touchscreen>/touch9/delta",
         "action": "Look"},
        {"name": "", "id": "5a1f0c4e-0213-4c1b-9a55-000000000001", "path": "<Gamepad>/rightStickPress",
         "action": "Fly"},
        {"name": "", "id": "5a1f0c4e-0214-4c1b-9a55-000000000001", "path": "<Keyboard>/f", "action": "Fly"},
        {"name": "", "id": "5a1f0c4e-0215-4c1b-9a55-000000000001", "path": "<Keyboard>/e", "action": "Pickup"},
        {"name": "", "id": "5a1f0c4e-0216-4c1b-9a55-000000000001", "path": "<Keyboard>/q", "action": "Throw"}
      ]
    },
    {
      "name": "UI",
      "id": "5a1f0c4e-0002-4c1b-9a55-000000000001",
      "actions": [
        {"name": "SkipCutScene", "type": "Button", "id": "5a1f0c4e-0301-4c1b-9a55-000000000001",
         "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "5a1f0c4e-0401-4c1b-9a55-000000000001", "path": "<Keyboard>/escape",
         "action": "SkipCutScene"}
      ]
    }
  ],
  "controlSchemes": []
})json";

// The address points into the map, so the asset that holds the map must outlive every slot that
// stores it. The name has to be one listed under "actions" in the definition.
engine::InputAction* actionOf(engine::InputActionMap& map, std::string_view name) {
    return &map[name];
}

} // namespace

// The view refers to a string literal, which lives as long as the program, so a caller may keep it
// without copying. It is the same text the constructor loads.
std::string_view PlayerInput::Definition() {
    return kDefinition;
}

// The asset is loaded in the initialiser list because the body already looks things up in it. Text
// and code meet by name here: renaming a map or an action in the JSON means renaming it below as
// well.
PlayerInput::PlayerInput(engine::InputSystem& system) : asset_(system.loadActions(kDefinition)) {
    using C = ICharacterControlsActions;
    engine::InputActionMap& character = *asset_->findActionMap("CharacterControls");
    // Each slot joins one action to the member function that receives it, and the seven slots
    // match the seven actions of the map. A new action needs an entry in the JSON, a method in the
    // interface and a slot here. A new key for an existing action needs only a binding, since
    // slots know nothing of keys: f and the gamepad's right stick press both end in OnFly.
    characterControls_ =
        std::make_unique<CharacterControlsActions>(character, std::vector<CharacterControlsActions::Slot>{
                                                                  {actionOf(character, "Move"), &C::OnMove},
                                                                  {actionOf(character, "Jump"), &C::OnJump},
                                                                  {actionOf(character, "Pickup"), &C::OnPickup},
                                                                  {actionOf(character, "Throw"), &C::OnThrow},
                                                                  {actionOf(character, "Attack"), &C::OnAttack},
                                                                  {actionOf(character, "Look"), &C::OnLook},
                                                                  {actionOf(character, "Fly"), &C::OnFly},
                                                              });
    // Skipping a cut scene has a map of its own, apart from movement; InputReader enables and
    // disables the character map only.
    engine::InputActionMap& ui = *asset_->findActionMap("UI");
    ui_ = std::make_unique<UIActions>(
        ui, std::vector<UIActions::Slot>{{actionOf(ui, "SkipCutScene"), &IUIActions::OnSkipCutScene}});
}

// Defaulted here rather than in the class, so the members' destruction is compiled in this file,
// where the input system's header is included.
PlayerInput::~PlayerInput() = default;

// Collects pointers map by map, in index order, without passing on ownership. The definition
// yields eight: seven from CharacterControls and SkipCutScene from UI. The vector is built anew on
// each call.
std::vector<engine::InputAction*> PlayerInput::actions() const {
    std::vector<engine::InputAction*> out;
    for (std::size_t m = 0; m < asset_->mapCount(); ++m) {
        const engine::InputActionMap& map = asset_->map(m);
        for (std::size_t a = 0; a < map.actionCount(); ++a) {
            out.push_back(&map.action(a));
        }
    }
    return out;
}

// Returns an index into bindings(), counted over the whole list and not within one action. Where
// several bindings share a path, as the two 2DVector composites do, the earliest in the list is
// returned.
int PlayerInput::FindBinding(std::string_view path) const {
    const auto all = bindings();
    // Both sides go through the same normalisation, so spellings it makes equal will match; the
    // wanted path is done once, outside the loop.
    const std::string wanted = engine::normalizeControlPath(path);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (engine::normalizeControlPath(all[i].path) == wanted) {
            return static_cast<int>(i);
        }
    }
    // No position can be -1, so it marks a miss; test for it before using the result as an index.
    return -1;
}

// Compares addresses, not names, so an action of the same name that belongs to another asset is
// not found.
bool PlayerInput::Contains(const engine::InputAction& action) const {
    const auto all = actions();
    return std::find(all.begin(), all.end(), &action) != all.end();
}

} // namespace game
