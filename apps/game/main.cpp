#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "game/shell/scenes/autoplay.h"
#include "game/shell/scenes/game_composition.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kUsage =
    "usage: ratgame [--frames N | --seconds S] [--play] [--offline] [--data-dir PATH] [--help]\n"
    "  Runs the game headless on a virtual clock (1/60 s frames) and prints its log.\n"
    "  --frames N       run N frames\n"
    "  --seconds S      run S seconds of virtual time (default 10)\n"
    "  --play           tap Play on the home screen once it shows\n"
    "  --offline        run as a device without a network\n"
    "  --data-dir PATH  where the saved data goes (or RR_DATA_DIR)\n"
    "  --help           show this text\n";

struct Options {
    std::optional<long long> frames;
    double seconds = 10.0;
    bool help = false;
    bool play = false;
    bool offline = false;
};

template <typename T>
bool parseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--data-dir" && hasValue) {
            ++i; // read by the data folder choice
        } else if (arg.starts_with("--data-dir=")) {
            continue;
        } else if (arg == "--frames" && hasValue) {
            long long frames = 0;
            if (!parseNumber(argv[++i], frames) || frames < 0) {
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--seconds" && hasValue) {
            if (!parseNumber(argv[++i], options.seconds) || !(options.seconds >= 0.0)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    engine::Engine engine;
    // GAME COMPOSITION: the game registers its scenes and services here and loads its first scene.
    game::GameOptions gameOptions;
    gameOptions.resourcesRoot = RR_SOURCE_DIR "/resources";
    gameOptions.offline = options->offline;
    try {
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
    if (options->frames) {
        engine.runFrames(*options->frames);
    } else {
        engine.runSeconds(options->seconds);
    }
    game.Quit();
    engine::log::info(fmt::format("ratgame: headless run finished after {0} frames, {1:.2f} s",
                                  engine.time().frameCount, engine.time().unscaledTime));
    return 0;
}
