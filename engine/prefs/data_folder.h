#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Where a data folder choice comes from; every field empty means "not given".
struct DataFolderSources {
    std::string commandLine; // --data-dir PATH
    std::string environment; // RR_DATA_DIR
    std::string xdgDataHome; // XDG_DATA_HOME
    std::string home;        // HOME
};

// The per-user folder for saved data, preference files and caches. First match wins: the --data-dir
// option, RR_DATA_DIR, $XDG_DATA_HOME/ratrestaurant (only an absolute XDG_DATA_HOME counts, as XDG says),
// ~/.local/share/ratrestaurant. Throws std::runtime_error when none is available.
std::filesystem::path chooseDataFolder(const DataFolderSources& sources);

// The value of "--data-dir PATH" or "--data-dir=PATH" among the program's arguments (argv without argv[0]).
std::optional<std::string> dataDirOption(std::span<const std::string_view> args);

// The sources of this process: its arguments and environment.
DataFolderSources dataFolderSources(int argc, const char* const* argv);

// Creates the folder (and its parents) when missing; throws std::filesystem::filesystem_error on failure.
const std::filesystem::path& ensureFolder(const std::filesystem::path& folder);

// A fresh, uniquely named folder under the system's temporary folder, removed with its contents when this
// object dies. Tests use one each, so parallel runs never share saved data.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "rr-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace engine
