/*
 * Reads files and replaces them so that the target path holds either the old content or the
 * complete new content. writeFileAtomically writes a temporary file beside the target, flushes it,
 * closes it and renames it over the target, then flushes the folder. removeStaleTemporaries later
 * finds what an interrupted write left, using the same name pattern. Most failures come back as
 * false or an empty optional, with the reason in error.
 */
#include "engine/prefs/file_system.h"

#include "engine/log/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so call it straight after the failing call, before anything else can overwrite the
// value.
std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path parentOrCurrent(const std::filesystem::path& path) {
    auto parent = path.parent_path();
    // A bare file name such as "prefs.json" has an empty parent, which could not be opened or
    // created as a folder.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

constexpr std::string_view temporarySuffix = ".tmp-";
constexpr std::size_t temporaryUniquePart = 6; // the XXXXXX of mkstemp

std::string temporaryTemplate(const std::filesystem::path& path) {
    return path.filename().string() + std::string(temporarySuffix) + std::string(temporaryUniquePart, 'X');
}

bool isTemporaryOf(const std::string& name, const std::string& target) {
    // For "prefs.json" the length must be 10 + 5 + 6 = 21, as in "prefs.json.tmp-ab12Cd". The last
    // six characters are not examined.
    return name.size() == target.size() + temporarySuffix.size() + temporaryUniquePart && name.starts_with(target) &&
           std::string_view(name).substr(target.size()).starts_with(temporarySuffix);
}

} // namespace

bool FileSystem::exists(const std::filesystem::path& path) const {
    std::error_code ec;
    // An error during the lookup is reported as false, the same as a missing file.
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> FileSystem::readFile(const std::filesystem::path& path, std::string& error) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = errnoText("cannot open", path);
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file sets the fail state on out, which is not checked, so the result is an empty
    // string and not nullopt.
    out << in.rdbuf();
    if (in.bad()) {
        error = errnoText("cannot read", path);
        return std::nullopt;
    }
    return std::move(out).str();
}

bool FileSystem::writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error) {
    const auto folder = parentOrCurrent(path);
    if (!createFolders(folder, error)) {
        return false;
    }
    // The temporary shares the target's folder because a rename cannot cross file systems. mkstemp
    // then replaces the X's in temp with the real name.
    std::string temp = (folder / temporaryTemplate(path)).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errnoText("cannot create a temporary file in", folder);
        return false;
    }
    // The data is flushed before the rename; otherwise a crash could leave the final name on
    // incomplete content.
    bool ok = writeAll(fd, data, error) && syncFile(fd, error);
    // close runs whether or not the write worked, and ok is tested so that an earlier error text
    // is not replaced.
    if (::close(fd) != 0 && ok) {
        error = errnoText("cannot close", temp);
        ok = false;
    }
    // This is the moment of the switch: until the rename succeeds, path still has its old content.
    ok = ok && rename(temp, path, error);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is in place; a folder that cannot be flushed only weakens crash safety, so warn and go on.
    std::string syncError;
    if (!syncFolder(folder, syncError)) {
        log::warning(syncError);
    }
    return true;
}

std::size_t FileSystem::removeStaleTemporaries(const std::filesystem::path& path) {
    const auto folder = parentOrCurrent(path);
    const std::string target = path.filename().string();
    std::size_t removed = 0;
    std::error_code ec;
    // With the error_code overloads a missing folder ends the loop at once and gives 0 instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only plain files of exactly our pattern: a link or a folder of that name is not ours to remove.
        if (!isTemporaryOf(name, target) || !it->is_regular_file(ec) || it->is_symlink(ec)) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            log::warning("Removed " + it->path().string() + ", left by a write that did not finish");
        } else {
            log::warning(errnoText("cannot remove the unfinished write", it->path()));
        }
    }
    return removed;
}

bool FileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    // An existing file at the destination is replaced in one step. writeFileAtomically depends on
    // this, and a caller that wants to keep the old file must pick a free name.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = errnoText("cannot rename " + from.string() + " to", to);
        return false;
    }
    return true;
}

bool FileSystem::createFolders(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The check is on ec because create_directories also returns false when the folder already
    // exists.
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool FileSystem::writeAll(int fd, std::string_view data, std::string& error) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so data is unchanged and the same
            // write is tried again.
            if (errno == EINTR) {
                continue;
            }
            error = std::string("write failed: ") + std::strerror(errno);
            return false;
        }
        // write may take only part of the data: if 4096 of 10000 bytes go out, the next turn sends
        // the remaining 5904.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FileSystem::syncFile(int fd, std::string& error) {
    if (::fsync(fd) != 0) {
        error = std::string("fsync failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileSystem::syncFolder(const std::filesystem::path& folder, std::string& error) {
    // The rename changed the folder's entry, which flushing the file does not cover. O_DIRECTORY
    // makes the open fail on anything but a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("cannot open folder", folder);
        return false;
    }
    // The result is kept so that the descriptor is closed on success and failure alike.
    const bool ok = syncFile(fd, error);
    ::close(fd);
    return ok;
}

FileSystem& defaultFileSystem() {
    // Created on the first call and kept until the program exits, so callers may hold the
    // reference.
    static FileSystem fs;
    return fs;
}

} // namespace engine
