/*
 * Sorts SDL events into engine state, UI input and input controls. Pointer, scroll and text input
 * reaches the UI at once, while key and mouse controls are queued as small functions that feed
 * replays in arrival order. Queuing ties control changes to the moment the input system asks for
 * them, however many events came in between. Positions are converted to drawable pixels first, the
 * unit the UI is laid out in.
 */
#include "engine/desktop/desktop_input.h"

#include "engine/core/engine.h"
#include "engine/desktop/desktop_window.h"
#include "engine/ui/ui_system.h"

#include <SDL2/SDL.h>
#include <string>

namespace engine {
namespace {

// The mouse is pointer 0; fingers follow, so a finger never collides with the mouse.
constexpr int kFirstFingerPointer = 1;

// Buttons other than these three give nullopt, and handleMouse then queues nothing for them.
std::optional<MouseButton> mouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

// source_ is the last member declared, so this object is registered only once keyboardMouse_ and
// pending_ exist.
DesktopInput::DesktopInput(Engine& engine, const DesktopWindow& window, std::function<UiSystem&()> ui,
                           InputSystem& input)
    : engine_(engine), window_(window), ui_(std::move(ui)), keyboardMouse_(input), source_(input.addSource(*this)) {}

// On a high-density screen a 1280-wide window may have a 2560-wide drawable; the scale is then 2
// and x = 100 becomes 200. A window side of 0 uses a scale of 1, which avoids dividing by zero.
Vector2 DesktopInput::toScreen(float windowX, float windowY) const {
    const Vector2 window = window_.windowSize();
    const Vector2 drawable = window_.drawableSize();
    const Vector2 scale{window.x > 0.0f ? drawable.x / window.x : 1.0f, window.y > 0.0f ? drawable.y / window.y : 1.0f};
    return Vector2{windowX, windowY} * scale;
}

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        engine_.requestQuit();
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        ui_().typeText(event.text.text);
        break;
    default:
        break;
    }
}

// Minimising and focus are kept as two flags because their events arrive separately. A window that
// is restored but still unfocused stays paused until the focus event comes too.
void DesktopInput::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        engine_.requestQuit();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        applyPause();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        applyPause();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        engine_.setFocus(false);
        applyPause();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        engine_.setFocus(true);
        applyPause();
        break;
    default:
        break;
    }
}

void DesktopInput::applyPause() {
    engine_.setPaused(minimized_ || !focused_);
}

void DesktopInput::handleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        const Vector2 amount{event.wheel.preciseX, event.wheel.preciseY};
        pending_.push_back([amount](KeyboardMouse& km) { km.scrolled(amount); });
        // The wheel position is taken from SDL's current mouse state, in window coordinates, and
        // scaled like other mouse positions so the UI scrolls what lies under the cursor.
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        ui_().scrollWheel(toScreen(static_cast<float>(x), static_cast<float>(y)), amount);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // SDL marks mouse events made from touches with this id. Fingers already drive the UI
        // through handleFinger, so letting these through would count a touch twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        const Vector2 at = toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        ui_().pointerInput().move(0, at);
        pending_.push_back([at](KeyboardMouse& km) { km.mouseMoved(at); });
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 at = toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    // Only the left button presses the UI's pointer 0. The right and middle buttons reach the
    // input controls alone.
    if (event.button.button == SDL_BUTTON_LEFT) {
        down ? ui_().pointerInput().down(0, at) : ui_().pointerInput().up(0, at);
    }
    if (const auto button = mouseButtonOf(event.button.button)) {
        pending_.push_back([button = *button, down](KeyboardMouse& km) { km.mouseButton(button, down); });
    }
}

void DesktopInput::handleFinger(const SDL_Event& event) {
    const Vector2 drawable = window_.drawableSize();
    // SDL gives finger positions as fractions of the window, so 0.5 across a 1280-pixel drawable
    // is 640 and toScreen is not needed. For the pointer number below, an id of 0x10003 keeps its
    // low bits, 3, and becomes pointer 4.
    const Vector2 at{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
    // Finger ids are large and per device; the low bits are enough to tell the fingers of one touch apart.
    const int pointer = kFirstFingerPointer + static_cast<int>(event.tfinger.fingerId & 0xffff);
    if (event.type == SDL_FINGERDOWN) {
        ui_().pointerInput().down(pointer, at);
    } else if (event.type == SDL_FINGERUP) {
        ui_().pointerInput().up(pointer, at);
    } else {
        ui_().pointerInput().move(pointer, at);
    }
}

void DesktopInput::handleKey(const SDL_Event& event, bool down) {
    // Text keys go first because the repeat check below returns early, and a held Backspace has to
    // get past it.
    if (down) {
        handleTextKey(event);
    }
    // Repeats are dropped so that a held key is one press for the controls until its release.
    if (event.key.repeat != 0) {
        return;
    }
    const std::string key = keyNameFromDesktop(SDL_GetKeyName(event.key.keysym.sym));
    // A key with no usable name has no control to write to.
    if (key.empty()) {
        return;
    }
    pending_.push_back([key, down](KeyboardMouse& km) { down ? km.keyDown(key) : km.keyUp(key); });
}

void DesktopInput::handleTextKey(const SDL_Event& event) {
    // A held Backspace repeats, as it does in any text field; Return and Escape act once.
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        ui_().pressTextKey(TextKey::Backspace);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (event.key.repeat == 0) {
            ui_().pressTextKey(TextKey::Return);
        }
        break;
    case SDLK_ESCAPE:
        if (event.key.repeat == 0) {
            ui_().pressTextKey(TextKey::Escape);
        }
        break;
    default:
        break;
    }
}

void DesktopInput::feed(InputSystem&) {
    // The queue is moved out before it is replayed, so a function that queued more would not
    // disturb this loop. A moved-from vector has no promised contents, hence the clear.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& apply : pending) {
        apply(keyboardMouse_);
    }
}

} // namespace engine
