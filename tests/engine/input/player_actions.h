/*
 * Supplies the action definition that the input tests load, as one JSON text with a gameplay map
 * and a UI map. The tests count its maps, actions and bindings and rely on its flags and paths, so
 * an edit here can change what they expect.
 */
#pragma once

// A two-map action set in the shape the game's own definition uses.
namespace enginetest {

// Move alone has a processor, so Steer and Look deliver values as written. Move and Look ask for
// an initial state check, while Jump, Steer and SkipCutScene do not, and tests cover both
// behaviours. The order of bindings matters: the four key parts must come after their "2DVector"
// entry, because a part with no composite before it is rejected. Several bindings and the UI
// action leave out optional keys, so loading this text also relies on the defaults for them.
inline constexpr const char* kPlayerActions = R"json({
  "name": "PlayerInput",
  "maps": [
    {
      "name": "CharacterControls",
      "id": "m1",
      "actions": [
        {"name": "Move", "type": "Value", "id": "a1", "expectedControlType": "Vector2",
         "processors": "NormalizeVector2", "interactions": "", "initialStateCheck": true},
        {"name": "Jump", "type": "Button", "id": "a2", "expectedControlType": "Button",
         "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Look", "type": "Value", "id": "a3", "expectedControlType": "Vector2",
         "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "Steer", "type": "Value", "id": "a4", "expectedControlType": "Vector2",
         "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "b1", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "",
         "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": false},
        {"name": "2D Vector", "id": "b2", "path": "2DVector", "interactions": "", "processors": "",
         "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "id": "b3", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
        {"name": "down", "id": "b4", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
        {"name": "left", "id": "b5", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
        {"name": "right", "id": "b6", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
        {"name": "", "id": "b7", "path": "<Keyboard>/space", "action": "Jump"},
        {"name": "", "id": "b8", "path": "<Gamepad>/buttonNorth", "action": "Jump"},
        {"name": "", "id": "b9", "path": "<Touchscreen>/touch9/delta", "action": "Look"},
        {"name": "", "id": "b10", "path": "<Gamepad>/rightStick", "action": "Steer"}
      ]
    },
    {
      "name": "UI",
      "id": "m2",
      "actions": [
        {"name": "SkipCutScene", "type": "Button", "id": "a9", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "b11", "path": "<Keyboard>/escape", "action": "SkipCutScene"}
      ]
    }
  ],
  "controlSchemes": []
})json";

} // namespace enginetest
