/*
 * Turns the command line into one run of the game. parse fills an Options value, and main uses it
 * to pick the clock, build the engine, start the game composition and hook in the scripted taps
 * and holds. The engine then goes either to the desktop window or to a headless loop, and
 * wantsWindow is the one test that decides between them. Both ways end with game.Quit(). A bad
 * command line or an impossible screenshot request exits with 2 before an engine exists, and a
 * data folder that cannot be had exits with 1.
 */
#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_automation.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_composition.h"
#ifdef RR_HAS_DESKTOP
#include "engine/desktop/desktop_app.h"
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: ratgame [--headless] [--frames N | --seconds S] [--screenshot FILE] [--play] [--offline]\n"
    "               [--data-dir PATH] [--help]\n"
    "  Opens the game in a window where there is a display (until the window closes); otherwise runs it headless\n"
    "  on a virtual clock (1/60 s frames) and prints its log.\n"
    "  --headless         run headless even where there is a display\n"
    "  --frames N         run N frames\n"
    "  --seconds S        run S seconds (headless default 10)\n"
    "  --screenshot FILE  after the run, render one frame to FILE (PNG); works without a display\n"
    "  --play           tap Play on the home screen once it shows\n"
    "  --tap NAME@S     tap the button named NAME at S seconds, if it shows then (repeatable)\n"
    "  --hold CONTROL@S+D  hold the control (such as <Keyboard>/w) from S seconds for D seconds (repeatable)\n"
    "  --offline        run as a device without a network\n"
    "  --data-dir PATH  where the saved data goes (or RR_DATA_DIR)\n"
    "  --help           show this text\n";

// frames and seconds stay empty unless given, so a run can tell "no limit asked for" from a limit
// of zero.
struct Options {
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool help = false;
    bool play = false;
    bool offline = false;
    bool headless = false;
    std::optional<std::string> screenshot;
    std::vector<std::pair<std::string, double>> taps;
    struct Hold {
        std::string control;
        double from = 0.0;
        double seconds = 0.0;
    };
    std::vector<Hold> holds;
};

template <typename T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars skips no spaces and stops at the first character it cannot use, so the end check
    // makes the whole text count: "12x" fails, and so does "1.5" read as a long long. Empty text
    // gives an error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Gives nullopt for an unknown argument or a malformed value. An option that lacks its value fails
// too: hasValue is false, its branch is passed over and the last else takes it.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--tap" && hasValue) {
            const std::string_view tap = argv[++i];
            // The last '@' splits the text, so a name may hold one itself: "a@b@2" is the button
            // "a@b" at 2 seconds.
            const auto at = tap.rfind('@');
            double seconds = 0.0;
            // from_chars accepts "nan", and a NaN fails every comparison, so !(seconds >= 0.0)
            // turns it away where seconds < 0.0 would let it in.
            if (at == std::string_view::npos || at == 0 || !parseNumber(tap.substr(at + 1), seconds) ||
                !(seconds >= 0.0)) {
                return std::nullopt;
            }
            options.taps.emplace_back(std::string(tap.substr(0, at)), seconds);
        } else if (arg == "--hold" && hasValue) {
            const std::string_view hold = argv[++i];
            const auto at = hold.rfind('@');
            // For "<Keyboard>/w@2+1.5" at is 12 and plus is 14, which gives the control
            // "<Keyboard>/w", a start of 2 and a length of 1.5 seconds.
            const auto plus = hold.rfind('+');
            Options::Hold parsed;
            // The position tests come before the substr calls, because plus - at - 1 is unsigned
            // and would wrap around if the plus stood before the '@'. A start of 0 is fine, but a
            // hold must last longer than 0.
            if (at == std::string_view::npos || at == 0 || plus == std::string_view::npos || plus < at ||
                !parseNumber(hold.substr(at + 1, plus - at - 1), parsed.from) ||
                !parseNumber(hold.substr(plus + 1), parsed.seconds) || !(parsed.from >= 0.0) ||
                !(parsed.seconds > 0.0)) {
                return std::nullopt;
            }
            parsed.control = std::string(hold.substr(0, at));
            options.holds.push_back(std::move(parsed));
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--data-dir" && hasValue) {
            ++i; // read by the data folder choice
        } else if (arg.starts_with("--data-dir=")) {
            // Accepted here only so that it does not count as unknown; main passes the same argc
            // and argv on to dataFolderSources.
            continue;
        } else if (arg == "--frames" && hasValue) {
            long long frames = 0;
            if (!parseNumber(argv[++i], frames) || frames < 0) {
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--seconds" && hasValue) {
            double seconds = 0.0;
            if (!parseNumber(argv[++i], seconds) || !(seconds >= 0.0)) {
                return std::nullopt;
            }
            options.seconds = seconds;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

#ifdef RR_HAS_DESKTOP
bool wantsWindow(const Options& options) {
    // --headless wins over everything. A screenshot asks for the window even without a display, so
    // hasDisplay is not consulted for it.
    return !options.headless && (options.screenshot || engine::hasDisplay());
}

int runInWindow(engine::Engine& engine, const Options& options, const std::filesystem::path& resourcesRoot) {
    engine::DesktopRunOptions run;
    run.seconds = options.seconds;
    run.frames = options.frames;
    if (options.screenshot) {
        run.screenshot = *options.screenshot;
    }
    run.window.localizationFolder = resourcesRoot / "Localization";
    // The pointers go to the game's event system once its scene has one.
    return engine::runDesktop(engine, run, [&engine]() -> engine::UiSystem* {
        // Looked up again on each call, since the scene with the event system may not exist yet
        // when the window opens; until then the answer is null.
        auto* events = engine.scenes().findObjectOfType<game::EventSystem>();
        return events ? events->ui() : nullptr;
    });
}
#else
// Without the desktop part the answer is constantly false, so main never gets to the runInWindow
// stub below.
bool wantsWindow(const Options&) {
    return false;
}
int runInWindow(engine::Engine&, const Options&, const std::filesystem::path&) {
    return 1;
}
#endif

// Scripted taps for pictures of popups: each presses its button once, at its time, when the button shows then.
std::vector<engine::Connection> scheduleTaps(engine::Engine& engine,
                                             const std::vector<std::pair<std::string, double>>& taps) {
    std::vector<engine::Connection> hooks;
    for (const auto& tap : taps) {
        // Named copies: clang 14 cannot capture structured bindings.
        const std::string name = tap.first;
        const double seconds = tap.second;
        // The hook's lambda is not mutable, so a bool captured by value could not be set from
        // inside it. The shared pointer also keeps one flag for all copies of the hook.
        auto done = std::make_shared<bool>(false);
        hooks.push_back(engine.addPhaseHook(engine::FramePhase::Update, [&engine, name, seconds, done] {
            auto* events = engine.scenes().findObjectOfType<game::EventSystem>();
            // Too early, or no event system yet: the tap stays pending and is tried again next
            // frame.
            if (*done || engine.time().unscaledTime < seconds || !events || !events->ui()) {
                return;
            }
            *done = true;
            engine::GameObject* widget = engine::UiAutomation(engine, *events->ui()).find(name);
            auto* button = widget ? widget->getComponent<engine::Button>() : nullptr;
            if (button) {
                engine::log::info("ratgame: tap " + name);
                button->press();
            } else {
                engine::log::warning("ratgame: no button " + name + " to tap");
            }
        }));
    }
    return hooks;
}

// Scripted holds of controls (keys, buttons) for pictures of play. The script counts input updates, one a frame,
// so the times are exact on the virtual clock of headless runs and pictures.
std::optional<engine::Connection> scheduleHolds(engine::Engine& engine, engine::ScriptedInput& script,
                                                const std::vector<Options::Hold>& holds) {
    // Without holds the script is not added as an input source at all.
    if (holds.empty()) {
        return std::nullopt;
    }
    // Rounds to the nearest frame at 60 frames a second: 0.51 s is 30.6 frames, plus 0.5 is 31.1,
    // cut to frame 31.
    const auto frameAt = [](double seconds) { return static_cast<std::int64_t>(seconds * 60.0 + 0.5); };
    for (const auto& hold : holds) {
        script.press(frameAt(hold.from), hold.control);
        // The end time is rounded as a whole, so rounding errors do not add up: a hold from 0.51 s
        // for 0.51 s ends at 1.02 s, frame 61, where two rounded parts would give 62.
        script.release(frameAt(hold.from + hold.seconds), hold.control);
    }
    return engine::InputSystem::of(engine).addSource(script);
}

// The window runs on the real clock; headless runs and pictures on the virtual one, so they repeat exactly.
std::unique_ptr<engine::FrameClock> clockFor(const Options& options) {
    if (wantsWindow(options) && !options.screenshot) {
        return std::make_unique<engine::RealTimeClock>();
    }
    return std::make_unique<engine::VirtualClock>();
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Comes after the parse check, so --help next to an unknown argument still exits with 2. Help
    // that was asked for goes to stdout, the usage after a mistake to stderr.
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    // In a desktop build only --headless can lead here, since a screenshot otherwise makes
    // wantsWindow true; in a build without the desktop every screenshot request does.
    if (options->screenshot && !wantsWindow(*options)) {
#ifdef RR_HAS_DESKTOP
        std::fputs("ratgame: --screenshot needs the desktop window (not with --headless)\n", stderr);
#else
        std::fputs("ratgame: --screenshot needs the desktop window: this build has none (use ratgame)\n", stderr);
#endif
        return 2;
    }

    // Declared before the game, the autoplay and the hooks, which are built on it, so it is
    // destroyed after all of them.
    engine::Engine engine(clockFor(*options));
    // GAME COMPOSITION: the game registers its scenes and services here and loads its first scene.
    game::GameOptions gameOptions;
    gameOptions.resourcesRoot = RR_SOURCE_DIR "/resources";
    gameOptions.offline = options->offline;
    // In the other kinds of run nobody may be there to answer, so the answer that GameOptions
    // starts with stays in place.
    if (wantsWindow(*options) && !options->screenshot && !options->play) {
        // Someone is at the window to answer the consent form.
        gameOptions.consentAnswer.reset();
    }
    gameOptions.calendarInEventsLog = wantsWindow(*options) && !options->screenshot;
    try {
        // Done before the composition is built, so a folder that fails ends the program with a
        // message and no game to shut down.
        gameOptions.dataFolder = engine::ensureFolder(engine::chooseDataFolder(engine::dataFolderSources(argc, argv)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ratgame: %s\n", e.what());
        return 1;
    }
    game::GameComposition game(engine, gameOptions);
    game.Start();
    std::optional<game::Autoplay> autoplay;
    if (options->play) {
        autoplay.emplace(engine);
    }
    const std::vector<engine::Connection> taps = scheduleTaps(engine, options->taps);
    // Declared before holds, so the connection goes away before the script it was made for.
    engine::ScriptedInput script;
    const std::optional<engine::Connection> holds = scheduleHolds(engine, script, options->holds);
    if (wantsWindow(*options)) {
        const int code = runInWindow(engine, *options, gameOptions.resourcesRoot);
        game.Quit();
        return code;
    }
    // A frame count wins when both limits are given. With neither, the run lasts 10 seconds, about
    // 600 frames of 1/60 s.
    if (options->frames) {
        engine.runFrames(*options->frames);
    } else {
        engine.runSeconds(options->seconds.value_or(10.0));
    }
    game.Quit();
    engine::log::info(fmt::format("ratgame: headless run finished after {0} frames, {1:.2f} s",
                                  engine.time().frameCount, engine.time().unscaledTime));
    return 0;
}
