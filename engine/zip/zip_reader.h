#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

// Archives come from outside (downloads), so their size is bounded before anything is unpacked.
struct ZipLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxTotalBytes = 256ull * 1024 * 1024; // sum of the uncompressed sizes
};

struct ZipEntry {
    std::string name; // as stored, with "/" between folders; a folder entry ends in "/"
    std::uint64_t size = 0;
    // Stored with the Unix file type of a symbolic link; its data is the link's target, not content.
    bool link = false;
    bool isFolder() const { return !name.empty() && name.back() == '/'; }
    bool isLink() const { return link; }
};

// Reads zip archives with libzip. Every failing call returns false or std::nullopt and leaves the reason in
// error(); a corrupt archive or entry is such a failure, never an exception.
class ZipReader {
public:
    explicit ZipReader(ZipLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool open(const std::filesystem::path& archive);
    bool openBytes(std::string bytes);
    void close();

    const std::vector<ZipEntry>& entries() const { return entries_; }
    const std::string& error() const { return error_; }

    std::optional<std::string> read(std::string_view name);
    std::optional<std::string> read(std::size_t index);

    // Unpacks every entry below `folder`, all or nothing: entries are written to a temporary folder beside it
    // and moved in only when every one was read. An entry name that could land outside the folder (absolute,
    // a drive letter or other colon, a backslash, a ".." part) or a link entry fails the whole extraction
    // before anything is written. Below `folder` nothing is followed: every folder is opened beneath its parent
    // without following links, so a link already there (to a folder elsewhere, say) fails the extraction
    // instead of being written through, and a file that replaces a link replaces the link itself.
    bool extractAll(const std::filesystem::path& folder);

    static bool isSafeEntryName(std::string_view name);

private:
    bool listEntries();
    bool unpackInto(int stagingFd);
    bool moveInto(int stagingFd, const std::filesystem::path& staging, const std::filesystem::path& folder);
    bool mergeInto(int fromFd, int toFd, const std::string& where, bool apply);
    bool fail(std::string message);

    ZipLimits limits_;
    std::string bytes_; // the archive opened from memory; libzip reads it in place
    zip* archive_ = nullptr;
    std::vector<ZipEntry> entries_;
    std::string error_;
};

} // namespace engine
