/*
 * Works out where saved data goes and creates folders for it. dataFolderSources collects the
 * arguments and environment as plain strings, and chooseDataFolder ranks them without reading
 * process state or touching the disk, so the order can be tried with made-up sources. The chosen
 * folder may not exist until ensureFolder is called.
 */
#include "engine/prefs/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view appFolder = "ratrestaurant";
constexpr std::string_view option = "--data-dir";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty string, so unset and set-but-empty are treated alike.
    return value ? std::string(value) : std::string();
}

} // namespace

std::filesystem::path chooseDataFolder(const DataFolderSources& sources) {
    if (!sources.commandLine.empty()) {
        // Used exactly as given, like RR_DATA_DIR below: no appFolder is appended and a relative
        // path is accepted.
        return sources.commandLine;
    }
    if (!sources.environment.empty()) {
        return sources.environment;
    }
    if (!sources.xdgDataHome.empty() && std::filesystem::path(sources.xdgDataHome).is_absolute()) {
        return std::filesystem::path(sources.xdgDataHome) / appFolder;
    }
    if (!sources.home.empty()) {
        return std::filesystem::path(sources.home) / ".local" / "share" / appFolder;
    }
    throw std::runtime_error("no data folder: set --data-dir, RR_DATA_DIR, XDG_DATA_HOME or HOME");
}

std::optional<std::string> dataDirOption(std::span<const std::string_view> args) {
    std::optional<std::string> found;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto arg = args[i];
        if (arg == option && i + 1 < args.size()) {
            // Taking the value with ++i keeps it from being read as an option itself. The loop
            // runs on, so the last occurrence wins.
            found = std::string(args[++i]);
        } else if (arg.size() > option.size() && arg.substr(0, option.size()) == option && arg[option.size()] == '=') {
            // The option has 10 characters, so index 10 must be '=' and the value starts at 11.
            // "--data-dir=" gives an empty string, which chooseDataFolder passes over.
            found = std::string(arg.substr(option.size() + 1));
        }
    }
    return found;
}

DataFolderSources dataFolderSources(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return DataFolderSources{dataDirOption(args).value_or(""), environment("RR_DATA_DIR"), environment("XDG_DATA_HOME"),
                             environment("HOME")};
}

const std::filesystem::path& ensureFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and
    // afterwards holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace engine
