/*
 * Reads zip archives through libzip, from a file or from memory, and hands out single entries or
 * unpacks everything into a folder. Opening builds the entry list and checks the count and stated
 * sizes against the limits; reading then holds each entry to its stated size, so those checks also
 * bound the real data. Extraction fills a temporary folder beside the target and then renames or
 * merges it into place. That work goes through folder descriptors instead of full paths, so that
 * links beneath the target are not followed. Failures store a message in error_.
 */
#include "engine/zip/zip_reader.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zip.h>

namespace engine {
namespace {

constexpr std::size_t chunkSize = 64 * 1024;

// zip_open reports a bare number, so an error object is built to get its text, which is copied
// before zip_error_fini releases it.
std::string libzipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// A file descriptor closed with its scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    // Swapping passes the old descriptor to the expiring object, which closes it. So `current =
    // openFolderBeneath(current.get(), ...)` opens the child before the parent is closed.
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// The folder `name` beneath `parent`, never through a link; nothing (errno set) when it is not a folder of its own.
Fd openFolderBeneath(int parent, const std::string& name) {
    // O_NOFOLLOW covers just the last component of a path, so `name` must be a single part without
    // slashes.
    return Fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The parts of an entry name between slashes, without empty and "." parts ("./a//b" is a, b).
std::vector<std::string> nameParts(std::string_view name) {
    std::vector<std::string> parts;
    while (!name.empty()) {
        const auto slash = name.find('/');
        const auto part = name.substr(0, slash);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return parts;
}

// The folder beneath `root` named by `parts`, made where missing; links are never followed.
Fd makeFoldersBeneath(int root, const std::vector<std::string>& parts, std::size_t count) {
    // A duplicate, because `current` is closed at each step down and the caller's descriptor must
    // stay open. With a count of 0 the duplicate itself is returned.
    Fd current(::dup(root));
    for (std::size_t i = 0; i < count && current; ++i) {
        // An existing name is accepted because entries share folders; if it is a file or a link,
        // the open that follows fails.
        if (::mkdirat(current.get(), parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
            return Fd();
        }
        current = openFolderBeneath(current.get(), parts[i]);
    }
    return current;
}

// write() may take only part of the data, so the loop goes on with the remainder, and it retries
// when a signal interrupts the call.
bool writeAll(int fd, const std::string& data) {
    std::string_view rest = data;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The names in the folder open as `fd`, without "." and "..", each with whether it is a folder (not followed).
std::optional<std::vector<std::pair<std::string, bool>>> folderEntries(int fd) {
    // closedir() also closes the descriptor it was given, so it gets a duplicate and `fd` stays
    // usable.
    DIR* dir = ::fdopendir(::dup(fd));
    if (!dir) {
        return std::nullopt;
    }
    ::rewinddir(dir); // the duplicate shares its position with `fd`, which an earlier listing left at the end
    std::vector<std::pair<std::string, bool>> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ::closedir(dir);
            return std::nullopt;
        }
        names.emplace_back(name, S_ISDIR(info.st_mode));
    }
    ::closedir(dir);
    return names;
}

} // namespace

ZipReader::ZipReader(ZipLimits limits) : limits_(limits) {}

ZipReader::~ZipReader() {
    close();
}

void ZipReader::close() {
    if (archive_) {
        // The archive goes before bytes_ is cleared, since one opened from memory reads straight
        // from that buffer.
        zip_discard(archive_);
        archive_ = nullptr;
    }
    entries_.clear();
    bytes_.clear();
}

// Returns false so that a caller can store the message and leave in one statement.
bool ZipReader::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool ZipReader::open(const std::filesystem::path& archive) {
    // The previous archive is dropped first, so a failed open leaves the reader empty and not on
    // the old one.
    close();
    int code = 0;
    archive_ = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        return fail(fmt::format("cannot open archive {}: {}", archive.string(), libzipError(code)));
    }
    return listEntries();
}

bool ZipReader::openBytes(std::string bytes) {
    close();
    if (bytes.empty()) {
        // libzip takes no bytes for an empty archive; a real one, even empty, has its closing record.
        return fail("cannot open archive: no data");
    }
    bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The source points into bytes_, so the data is moved into the member first and must stay
    // unchanged while the archive is open. The 0 tells libzip not to free it.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive_) {
            // libzip takes over the source only when opening succeeds; after a failure it is still
            // ours to free.
            zip_source_free(source);
        }
    }
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (!archive_) {
        bytes_.clear();
        return fail("cannot open archive: " + text);
    }
    return listEntries();
}

// Needs an open archive. Each failure closes it again, so no partly filled list is left behind.
bool ZipReader::listEntries() {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits_.maxEntries) {
        const auto n = count;
        close();
        return fail(fmt::format("archive has {} entries, more than the limit of {}", n, limits_.maxEntries));
    }
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // libzip marks the fields it could fill in; without a name and a size the entry can be
        // neither found nor checked against the limits.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            close();
            return fail(fmt::format("archive entry {} cannot be read", i));
        }
        total += stat.size;
        // The size is also tested alone because the sum can wrap: with a limit of 1000 and a total
        // of 900, a size of 2^64 - 800 would bring the total to 100.
        if (stat.size > limits_.maxTotalBytes || total > limits_.maxTotalBytes) {
            close();
            return fail(fmt::format("archive unpacks to more than the limit of {} bytes", limits_.maxTotalBytes));
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(i), 0, &system, &attributes) != 0) {
            close();
            return fail(fmt::format("archive entry {} cannot be read", i));
        }
        // Unix archivers keep the file's mode in the upper half of the attributes.
        const bool link = system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
        entries_.push_back({stat.name, stat.size, link});
    }
    return true;
}

// Names must match exactly, and the first of several equal names wins.
std::optional<std::string> ZipReader::read(std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return read(i);
        }
    }
    fail(fmt::format("archive has no entry \"{}\"", name));
    return std::nullopt;
}

// Gives the whole entry or nothing; data that is cut short is never returned.
std::optional<std::string> ZipReader::read(std::size_t index) {
    if (!archive_ || index >= entries_.size()) {
        fail("no such archive entry");
        return std::nullopt;
    }
    const auto& entry = entries_[index];
    // The same index fits both lists because listEntries() adds one element per archive entry and
    // skips none.
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) {
        fail(fmt::format("cannot read entry \"{}\": {}", entry.name, zip_strerror(archive_)));
        return std::nullopt;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(entry.size));
    char chunk[chunkSize];
    zip_int64_t got = 0;
    bool tooLong = false;
    // The stated size is what the limits were checked against, so never take more than that.
    while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) {
        // With 100 bytes stated and 90 held, a chunk of 20 would make 110 and is refused before it
        // is appended.
        if (data.size() + static_cast<std::size_t>(got) > entry.size) {
            tooLong = true;
            break;
        }
        data.append(chunk, static_cast<std::size_t>(got));
    }
    // The message belongs to `file`, so it is copied before zip_fclose frees it.
    const std::string readError = got < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (tooLong) {
        fail(fmt::format("entry \"{}\" holds more than its stated {} bytes", entry.name, entry.size));
        return std::nullopt;
    }
    if (got < 0) {
        fail(fmt::format("cannot read entry \"{}\": {}", entry.name, readError));
        return std::nullopt;
    }
    if (data.size() != entry.size) {
        fail(fmt::format("entry \"{}\" is shorter than its stated {} bytes", entry.name, entry.size));
        return std::nullopt;
    }
    return data;
}

// Only whole parts are compared with "..": "a/../b" is refused and "a..b" is accepted. Backslashes
// and colons are refused because Windows reads them as separators and drive marks.
bool ZipReader::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string_view::npos) {
        return false;
    }
    while (!name.empty()) {
        const auto slash = name.find('/');
        if (name.substr(0, slash) == "..") {
            return false;
        }
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

bool ZipReader::extractAll(const std::filesystem::path& folder) {
    if (!archive_) {
        return fail("no archive is open");
    }
    // The whole list is checked before anything is written, so a bad last entry leaves the disk
    // untouched.
    for (const auto& entry : entries_) {
        if (!isSafeEntryName(entry.name)) {
            return fail(fmt::format("archive entry \"{}\" would leave the target folder", entry.name));
        }
        if (entry.isLink()) {
            return fail(fmt::format("archive entry \"{}\" is a symbolic link", entry.name));
        }
    }
    std::error_code ec;
    // Made absolute so that a bare "out" has a parent folder to hold the temporary one.
    auto absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (!absolute.has_filename()) {
        absolute = absolute.parent_path(); // "out/" names the folder "out"
    }
    const auto parent = absolute.parent_path();
    std::filesystem::create_directories(parent, ec);
    // Beside the target, so that the final rename normally stays on one file system. mkdtemp
    // replaces the X's in this string with the real ending.
    std::string staging = (parent / (absolute.filename().string() + ".extract-XXXXXX")).string();
    if (::mkdtemp(staging.data()) == nullptr) {
        return fail(fmt::format("cannot create {}: {}", staging, std::strerror(errno)));
    }
    // The lambda closes the descriptor and brings each outcome to the clean-up below. After a
    // successful rename the temporary name is gone, and the removal finds nothing to do.
    const bool ok = [&] {
        const Fd stagingFd(::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!stagingFd) {
            return fail(fmt::format("cannot open {}: {}", staging, std::strerror(errno)));
        }
        return unpackInto(stagingFd.get()) && moveInto(stagingFd.get(), staging, absolute);
    }();
    std::filesystem::remove_all(staging, ec); // removes links, never what they point to
    return ok;
}

bool ZipReader::unpackInto(int stagingFd) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& name = entries_[i].name;
        const auto parts = nameParts(name);
        if (parts.empty()) {
            continue; // "./" and the like name the folder itself
        }
        const bool folder = entries_[i].isFolder();
        // For "a/b/" both parts are folders; for "a/b.txt" only "a" is, and the last part becomes
        // the file.
        const Fd parent = makeFoldersBeneath(stagingFd, parts, folder ? parts.size() : parts.size() - 1);
        if (!parent) {
            return fail(fmt::format("cannot make the folders of \"{}\": {}", name, std::strerror(errno)));
        }
        if (folder) {
            continue;
        }
        const auto data = read(i);
        if (!data) {
            return false;
        }
        // A repeated name overwrites the earlier file. New files get mode 0644 less the umask;
        // modes stored in the archive are not applied.
        const Fd file(
            ::openat(parent.get(), parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!file || !writeAll(file.get(), *data)) {
            return fail(fmt::format("cannot write \"{}\": {}", name, std::strerror(errno)));
        }
    }
    return true;
}

// The unpacked tree goes in whole when the folder is new; otherwise it is merged in, first checked throughout
// (so that a clash found late does not leave half of it moved) and then moved.
bool ZipReader::moveInto(int stagingFd, const std::filesystem::path& staging, const std::filesystem::path& folder) {
    // This succeeds when the target is missing or is an empty folder.
    if (::rename(staging.c_str(), folder.c_str()) == 0) {
        return true;
    }
    // These codes mean that something is in the way: a folder with content, or a name that is not
    // itself a folder. Opening it next tells a link to a folder, which is accepted, from a file,
    // which is not.
    if (errno != EEXIST && errno != ENOTEMPTY && errno != ENOTDIR) {
        return fail(fmt::format("cannot move the archive into {}: {}", folder.string(), std::strerror(errno)));
    }
    // The target folder itself is the caller's and may be reached through a link; nothing below it is.
    const Fd target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target) {
        return fail(fmt::format("cannot open {}: {}", folder.string(), std::strerror(errno)));
    }
    return mergeInto(stagingFd, target.get(), folder.string(), false) &&
           mergeInto(stagingFd, target.get(), folder.string(), true);
}

// Descends only into folders present on both sides; one missing from the target is moved whole
// with a single rename. Files that only the target has are left alone. `where` serves the
// messages, while all access goes through the two descriptors.
bool ZipReader::mergeInto(int fromFd, int toFd, const std::string& where, bool apply) {
    const auto names = folderEntries(fromFd);
    if (!names) {
        return fail(fmt::format("cannot list the unpacked files for {}: {}", where, std::strerror(errno)));
    }
    for (const auto& [name, isFolder] : *names) {
        const std::string path = where + "/" + name;
        struct stat existing {};
        const bool exists = ::fstatat(toFd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
        if (isFolder && exists) {
            if (!S_ISDIR(existing.st_mode)) {
                return fail(
                    fmt::format("{} is not a folder of its own (a link or a file); not extracting into it", path));
            }
            // The lookup above may be out of date by now; these opens fail if a link has taken the
            // name since.
            const Fd from = openFolderBeneath(fromFd, name);
            const Fd to = openFolderBeneath(toFd, name);
            if (!from || !to) {
                return fail(fmt::format("cannot open {}: {}", path, std::strerror(errno)));
            }
            if (!mergeInto(from.get(), to.get(), path, apply)) {
                return false;
            }
            continue;
        }
        // The rename would fail on this too, but only in the moving pass; testing here lets the
        // first pass find it.
        if (!isFolder && exists && S_ISDIR(existing.st_mode)) {
            return fail(fmt::format("{} is a folder; not replacing it with a file", path));
        }
        // A file replaces what is there, a link included, and never what the link points to.
        if (apply && ::renameat(fromFd, name.c_str(), toFd, name.c_str()) != 0) {
            return fail(fmt::format("cannot move {} into place: {}", path, std::strerror(errno)));
        }
    }
    return true;
}

} // namespace engine
