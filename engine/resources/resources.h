#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The resources root of this run: RR_RESOURCES_DIR when set; else the first "resources" folder found next to
// the executable or in one of its parent folders; else the source tree's resources folder.
std::filesystem::path findResourcesRoot();
// The same search with its inputs given, for tests.
std::filesystem::path findResourcesRoot(std::string_view environmentValue, const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceDir);

// Built-in resources, loaded by a path relative to the root and written without an extension:
// "GameConfigs/BlueprintConfig" finds the first existing file of, in this order,
//   GameConfigs/BlueprintConfig.json, .csv, .txt, .bytes, and then GameConfigs/BlueprintConfig itself.
// Paths use "/" and may not leave the root: an absolute path, a colon (drive letters), a backslash or a ".." part finds
// nothing. A resource that is not found gives std::nullopt; the caller decides how to log it.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The file a path resolves to.
    std::optional<std::filesystem::path> locate(std::string_view path) const;
    // The text of a resource, without a leading UTF-8 byte-order mark.
    std::optional<std::string> loadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view path) const;

    static bool isSafePath(std::string_view path);

private:
    std::filesystem::path root_;
};

} // namespace engine
