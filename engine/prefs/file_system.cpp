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

std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path parentOrCurrent(const std::filesystem::path& path) {
    auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

} // namespace

bool FileSystem::exists(const std::filesystem::path& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> FileSystem::readFile(const std::filesystem::path& path, std::string& error) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = errnoText("cannot open", path);
        return std::nullopt;
    }
    std::ostringstream out;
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
    std::string temp = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errnoText("cannot create a temporary file in", folder);
        return false;
    }
    bool ok = writeAll(fd, data, error) && syncFile(fd, error);
    if (::close(fd) != 0 && ok) {
        error = errnoText("cannot close", temp);
        ok = false;
    }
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

bool FileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = errnoText("cannot rename " + from.string() + " to", to);
        return false;
    }
    return true;
}

bool FileSystem::createFolders(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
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
            if (errno == EINTR) {
                continue;
            }
            error = std::string("write failed: ") + std::strerror(errno);
            return false;
        }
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("cannot open folder", folder);
        return false;
    }
    const bool ok = syncFile(fd, error);
    ::close(fd);
    return ok;
}

FileSystem& defaultFileSystem() {
    static FileSystem fs;
    return fs;
}

} // namespace engine
