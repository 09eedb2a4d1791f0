#pragma once

#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard_mouse.h"

#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class DesktopWindow;
class Engine;
class UiSystem;

// Turns the window's events into the engine's: mouse and fingers into the UI's pointer samples, typed text into the
// focused text field, keys and the mouse
// into the input controls ("<Keyboard>/w", "<Mouse>/delta"...), closing into a quit request, minimising or losing
// focus into the application's pause. Controls are written when the input system asks its sources, so a mouse
// delta lives for exactly the frame after it moved.
class DesktopInput final : public InputSource {
public:
    // `ui` answers which UI system takes the pointers now.
    DesktopInput(Engine& engine, const DesktopWindow& window, std::function<UiSystem&()> ui, InputSystem& input);

    void handle(const SDL_Event& event);
    void feed(InputSystem& system) override;

private:
    Vector2 toScreen(float windowX, float windowY) const;
    void handleWindow(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    // Backspace, Return and Escape for the focused text field.
    void handleTextKey(const SDL_Event& event);
    void applyPause();

    Engine& engine_;
    const DesktopWindow& window_;
    std::function<UiSystem&()> ui_;
    KeyboardMouse keyboardMouse_;
    std::vector<std::function<void(KeyboardMouse&)>> pending_;
    bool minimized_ = false;
    bool focused_ = true;
    Connection source_;
};

} // namespace engine
