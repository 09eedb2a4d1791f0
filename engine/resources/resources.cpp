/*
 * Picks the folder that holds the built-in resources and reads whole files from it.
 * findResourcesRoot chooses the folder, and a Resources object keeps it as the root for its
 * lookups. loadText and loadBytes both go through locate, which checks the path before touching
 * the disk and turns it into an existing file. A refused path, a missing file or one that cannot
 * be opened comes out as std::nullopt.
 */
#include "engine/resources/resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> extensions = {".json", ".csv", ".txt", ".bytes"};
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The error_code overload does not throw on a file system error, so a path that cannot be queried
// counts as no file.
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, with no newline translation, which loadBytes relies
    // on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return data;
}

// Where the link cannot be read the path is empty, which makes findResourcesRoot skip its folder
// walk and use the source tree.
std::filesystem::path executablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

} // namespace

std::filesystem::path findResourcesRoot(std::string_view environmentValue, const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceDir) {
    if (!environmentValue.empty()) {
        return std::filesystem::path(environmentValue);
    }
    std::error_code ec;
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "resources";
        if (std::filesystem::is_directory(candidate, ec)) {
            return candidate;
        }
        // The parent of "/" is "/" itself, so without this stop the walk would never end. A
        // relative path ends through the empty parent instead.
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return sourceDir / "resources";
}

std::filesystem::path findResourcesRoot() {
    const char* env = std::getenv("RR_RESOURCES_DIR");
    return findResourcesRoot(env ? env : "", executablePath(), RR_SOURCE_DIR);
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    // Compares whole parts between slashes: "a/../b" is refused, while "a..b/c" passes.
    while (!path.empty()) {
        const auto slash = path.find('/');
        if (path.substr(0, slash) == "..") {
            return false;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path) const {
    if (!isSafePath(path)) {
        return std::nullopt;
    }
    const auto base = root_ / std::filesystem::path(path);
    for (auto extension : extensions) {
        auto candidate = base;
        // Appends to the file name and does not replace an ending: "Levels/v1.2" becomes
        // "Levels/v1.2.json".
        candidate += extension;
        if (isFile(candidate)) {
            return candidate;
        }
    }
    if (isFile(base)) {
        return base;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    const auto file = locate(path);
    if (!file) {
        return std::nullopt;
    }
    auto text = readFile(*file);
    // substr clamps to the text's length, so a text shorter than the mark simply compares unequal.
    if (text && std::string_view(*text).substr(0, byteOrderMark.size()) == byteOrderMark) {
        text->erase(0, byteOrderMark.size());
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) const {
    const auto file = locate(path);
    if (!file) {
        return std::nullopt;
    }
    auto data = readFile(*file);
    if (!data) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

} // namespace engine
