#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The few file operations the preference store needs, behind one seam so tests can make any step fail.
// Every operation reports failure through its return value and a readable error text; none throws.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::filesystem::path& path) const;
    // The whole file, or std::nullopt with `error` set.
    virtual std::optional<std::string> readFile(const std::filesystem::path& path, std::string& error) const;
    // Replaces `path` with `data` so that a reader sees either the old file or the whole new one: a temporary
    // file in the same folder is written, flushed to disk and renamed over the old file, then the folder is
    // flushed so the rename survives a crash. On failure the temporary file is removed and `path` is untouched.
    bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);
    // Removes the temporary files that writeFileAtomically leaves beside `path` when the process is killed in the
    // middle of a write (each a partial copy); gives how many went. Call it only while nothing writes `path`.
    std::size_t removeStaleTemporaries(const std::filesystem::path& path);
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    virtual bool createFolders(const std::filesystem::path& folder, std::string& error);

protected:
    // The steps of writeFileAtomically, overridable one by one.
    virtual bool writeAll(int fd, std::string_view data, std::string& error);
    virtual bool syncFile(int fd, std::string& error);
    virtual bool syncFolder(const std::filesystem::path& folder, std::string& error);
};

// The real file system, shared by everything that does not inject its own.
FileSystem& defaultFileSystem();

} // namespace engine
