/*
 * Opens the game window and runs the engine in it, either live or to take a single picture. A live
 * frame polls events, steps the engine, pumps sound, then draws and presents, and the loop waits
 * out the frame cap. A picture run polls and steps without drawing, and draws once at the end. The
 * UI system that is drawn and receives pointers is looked up anew at each use, so it can change
 * while the window stays open.
 */
#include "engine/desktop/desktop_app.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/quality.h"
#include "engine/desktop/desktop_input.h"
#include "engine/core/application.h"
#include "engine/desktop/frame_pacer.h"
#include "engine/desktop/scene_renderer.h"
#include "engine/desktop/sdl_audio_output.h"
#include "engine/desktop/ui_painter.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_system.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fmt/format.h>
#include <imgui.h>

namespace engine {

DesktopApp::DesktopApp(Engine& engine, const WindowSettings& settings, UiSystemSource uiSource, InputSystem* input)
    : engine_(engine), window_(settings), uiSource_(std::move(uiSource)), input_(input) {
    if (!input_) {
        input_ = &InputSystem::of(engine);
    }
    // window_ is a member initialised above, so its OpenGL context is current and its font is
    // loaded by the time these are made.
    scene_ = std::make_unique<SceneRenderer>();
    painter_ = std::make_unique<UiPainter>(window_.uiFont());
    events_ = std::make_unique<DesktopInput>(
        engine, window_, [this]() -> UiSystem& { return ui(); }, *input_);
    ui(); // the screen size is known before the first frame lays anything out
    baseWidth_ = settings.width;
    baseHeight_ = settings.height;
    // Scaling starts from the base size and not the current one, so repeated changes do not
    // compound. From 1280x720, detail 0 gives 640x360 and detail 1 gives 960x540; values outside 0
    // to 2 are clamped.
    quality_ = QualitySettings::of(engine_).changed.subscribe([this](int) {
        static constexpr float kScales[] = {0.5f, 0.75f, 1.0f};
        const float scale = kScales[std::clamp(QualitySettings::of(engine_).detail(), 0, 2)];
        SDL_SetWindowSize(window_.handle(), static_cast<int>(static_cast<float>(baseWidth_) * scale),
                          static_cast<int>(static_cast<float>(baseHeight_) * scale));
    });
}

// Tries the source first, then the current event system's UI, and last a UI system made on first
// need and kept for later calls.
UiSystem& DesktopApp::ui() {
    UiSystem* current = uiSource_ ? uiSource_() : nullptr;
    EventSystem* events = EventSystem::current(engine_);
    if (!current && events) {
        current = events->ui();
    }
    if (!current) {
        if (!ownUi_) {
            ownUi_ = std::make_unique<UiSystem>(engine_);
        }
        // An event system switched off takes no pointers: the window's own UI system only draws meanwhile.
        ownUi_->setInputEnabled(events == nullptr);
        current = ownUi_.get();
    }
    // The size is compared on each call, so a resized window is picked up without handling a
    // resize event.
    const Vector2 size = window_.drawableSize();
    if (current->screenSize() != size) {
        current->setScreenSize(size);
    }
    return *current;
}

// Defined here because the header only forward-declares the types that its unique_ptr members
// delete.
DesktopApp::~DesktopApp() = default;

void DesktopApp::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        events_->handle(event);
    }
}

void DesktopApp::render() {
    const Vector2 size = window_.drawableSize();
    scene_->render(engine_, static_cast<int>(size.x), static_cast<int>(size.y));
    // The ImGui frame must be open before its draw lists are used. The background list lies
    // beneath the foreground one, which puts the debug overlays on top. Unscaled time keeps
    // advancing while the time scale is 0.
    window_.beginUiFrame(engine_.time().unscaledDeltaTime);
    painter_->paint(ui().drawList(), *ImGui::GetBackgroundDrawList());
    painter_->paint(ImmediateGui::collect(engine_, size), *ImGui::GetForegroundDrawList());
    window_.endUiFrame();
}

void DesktopApp::enableSound() {
    if (sound_) {
        return;
    }
    try {
        auto output = std::make_unique<SdlAudioOutput>();
        // The raw pointer is taken before the move, because output is empty afterwards.
        sound_ = output.get();
        AudioSystem::of(engine_).setOutput(std::move(output));
    } catch (const std::exception& e) {
        log::warning(fmt::format("the game plays without sound: {0}", e.what()));
        return;
    }
    // The subscription reports later changes only, so the present focus is passed on first.
    sound_->setFocused(engine_.hasFocus());
    focus_ = engine_.focusChanged.subscribe([this](bool focused) {
        if (sound_) {
            sound_->setFocused(focused);
        }
    });
}

void DesktopApp::frame() {
    pumpEvents();
    engine_.step();
    if (sound_) {
        AudioSystem& audio = AudioSystem::of(engine_);
        // The audio system owns the output and can be given another, so the addresses are compared
        // before sound_ is used here.
        if (&audio.output() == sound_) {
            sound_->pump(engine_.time().unscaledDeltaTime, audio);
        } else {
            sound_ = nullptr; // someone else's output now
        }
    }
    if ((SDL_GetWindowFlags(window_.handle()) & SDL_WINDOW_MINIMIZED) == 0) {
        render();
        present();
    }
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as not set.
        if (value && *value) {
            return true;
        }
    }
    return false;
}

namespace {

// Checked before each frame, so a limit of 0 frames runs none. The 1e-9 absorbs rounding in the
// summed time: ten steps of 0.1 add up to 0.9999999999999999, which still meets a limit of 1
// second.
bool runOver(const Engine& engine, const DesktopRunOptions& options, std::int64_t framesRun) {
    if (engine.quitRequested()) {
        return true;
    }
    if (options.frames && framesRun >= *options.frames) {
        return true;
    }
    // Unscaled time, so the window's real clock and a picture's virtual one both stop after the seconds asked.
    return options.seconds && engine.time().unscaledTime + 1e-9 >= *options.seconds;
}

// The game's target frame rate once it sets one, else the window's own cap.
int frameCapOf(Engine& engine, const DesktopRunOptions& options) {
    // With a cap of 60, a target of 30 gives 30, while 0 or a negative target gives 60.
    const int target = Application::of(engine).targetFrameRate;
    return target > 0 ? target : options.frameCap;
}

// Does not present, because a swap leaves the back buffer undefined and readPixels reads from
// there.
int capture(DesktopApp& app, const std::filesystem::path& file) {
    app.render();
    if (!writePng(file, app.window().readPixels())) {
        log::error(fmt::format("screenshot \"{0}\" cannot be written", file.string()));
        return 1;
    }
    log::info(fmt::format("screenshot written to {0}", file.string()));
    return 0;
}

} // namespace

int runDesktop(Engine& engine, const DesktopRunOptions& options, UiSystemSource ui, InputSystem* input) {
    WindowSettings settings = options.window;
    // A driver named in the settings or the environment wins over this choice.
    if (options.screenshot && settings.videoDriver.empty() && !std::getenv("SDL_VIDEODRIVER")) {
        settings.videoDriver = "offscreen"; // a picture needs no screen, and this one is the same on every machine
    }
    std::unique_ptr<DesktopApp> app;
    try {
        app = std::make_unique<DesktopApp>(engine, settings, std::move(ui), input);
    } catch (const std::exception& e) {
        log::error(fmt::format("the window cannot open: {0}", e.what()));
        return 1;
    }
    if (options.sound && !options.screenshot) {
        app->enableSound();
    }
    FramePacer pacer(options.screenshot ? 0 : options.frameCap);
    std::int64_t framesRun = 0;
    while (!runOver(engine, options, framesRun)) {
        if (options.screenshot) {
            app->pumpEvents();
            engine.step();
        } else {
            app->frame();
            // The game can change its target during any step, so the cap is worked out again each
            // frame.
            pacer.setRate(frameCapOf(engine, options));
            pacer.wait();
        }
        ++framesRun;
    }
    return options.screenshot ? capture(*app, *options.screenshot) : 0;
}

} // namespace engine
