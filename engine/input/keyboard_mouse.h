#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace engine {

class InputSystem;

enum class MouseButton { Left, Right, Middle };

// The desktop keyboard and mouse, written to the same control paths the bindings use: "<Keyboard>/space",
// "<Keyboard>/w", "<Mouse>/position", "<Mouse>/delta", "<Mouse>/leftButton", "<Mouse>/scroll".
// The desktop backend forwards its events here; headless runs can do the same.
class KeyboardMouse {
public:
    explicit KeyboardMouse(InputSystem& system) : system_(&system) {}

    // Key names as the bindings write them: "a".."z", "0".."9", "space", "escape", "enter", "tab", "leftShift",
    // "upArrow"...
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    // Moves accumulate into the frame's delta, which falls back to zero at the next input update.
    void mouseMoved(Vector2 position);
    void mouseButton(MouseButton button, bool down);
    void scrolled(Vector2 amount);

private:
    InputSystem* system_;
    Vector2 lastPosition_{0.0f};
    bool hasPosition_ = false;
};

std::string keyboardPath(std::string_view key);
std::string mouseButtonPath(MouseButton button);
// The binding's key name for a key name as SDL reports it ("Space", "Left Shift", "Up", "W"); "" when unknown.
std::string keyNameFromDesktop(std::string_view desktopName);

} // namespace engine
