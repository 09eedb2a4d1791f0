#pragma once

#include "engine/desktop/desktop_window.h"
#include "engine/events/event.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class DesktopInput;
class Engine;
class SdlAudioOutput;
class InputSystem;
class SceneRenderer;
class UiPainter;
class UiSystem;

// Which UI system the game uses right now (its event system may come and go with the scenes); nullptr: the engine's
// event system's, when there is one.
using UiSystemSource = std::function<UiSystem*()>;

// The engine shown in a window: each frame the window's events go in, the engine steps, and the main camera's
// view of the scenes is drawn with every active canvas over it. The UI system is the game's when it gives one, else
// the window's own; the input system is the one given, else the engine's own. Whichever UI system is in use is kept at
// the window's size. The debug overlays (IOnGui components) are drawn over everything.
class DesktopApp {
public:
    DesktopApp(Engine& engine, const WindowSettings& settings, UiSystemSource uiSource = {},
               InputSystem* input = nullptr);
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    ~DesktopApp();

    DesktopWindow& window() { return window_; }
    // The UI system taking the pointers now, at the window's size.
    UiSystem& ui();
    InputSystem& input() { return *input_; }

    // Hands the window's pending events to the engine.
    void pumpEvents();
    // Draws the current state into the back buffer.
    void render();
    void present() { window_.present(); }
    // One frame of the loop: events, a step, the frame's sound, drawing (skipped while minimised), presenting.
    void frame();
    // Plays the engine's audio on the sound device from now on (silent while the window is out of focus). Without a
    // device it logs a warning and the game stays silent.
    void enableSound();

private:
    Engine& engine_;
    DesktopWindow window_;
    UiSystemSource uiSource_;
    std::unique_ptr<UiSystem> ownUi_;
    InputSystem* input_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<DesktopInput> events_;
    SdlAudioOutput* sound_ = nullptr; // owned by the engine's audio system
    Connection focus_;
    // The window's size as asked; a quality level's resolution step (QualitySettings::detail) resizes the window
    // to a part of it once the game changes the level: low a half, normal three quarters, high all of it.
    int baseWidth_ = 0;
    int baseHeight_ = 0;
    Connection quality_;
};

struct DesktopRunOptions {
    WindowSettings window;
    // Frames per second at most while the game sets no target frame rate (engine::Application); 0 leaves only
    // vsync to pace the loop then.
    int frameCap = 60;
    // Stops after this long (unscaled engine time) or this many frames; without either, when the window closes.
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    // Renders one frame to this PNG once the run is over, and shows no window on screen.
    std::optional<std::filesystem::path> screenshot;
    // Plays sound on the device (never for a screenshot, which runs on the virtual clock).
    bool sound = true;
};

// Whether a window can be shown: an X11 or Wayland display is named, or SDL was told which driver to use.
bool hasDisplay();

// Runs the engine in a window until it quits or the run's limit is reached, and writes the screenshot if asked.
// A screenshot without a display uses SDL's offscreen driver. Returns the process exit code: 0, or 1 when the window
// cannot open or the screenshot cannot be written (both logged).
int runDesktop(Engine& engine, const DesktopRunOptions& options, UiSystemSource ui = {}, InputSystem* input = nullptr);

} // namespace engine
