#include "engine/zip/zip_reader.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <stdlib.h>
#include <zip.h>

namespace engine {
namespace {

constexpr std::size_t chunkSize = 64 * 1024;

std::string libzipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool writeFile(const std::filesystem::path& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
}

// Moves every file and folder of `from` into `to`, replacing files of the same name.
void mergeInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const auto destination = to / entry.path().filename();
        if (entry.is_directory() && std::filesystem::is_directory(destination)) {
            mergeInto(entry.path(), destination);
        } else {
            std::filesystem::rename(entry.path(), destination);
        }
    }
}

} // namespace

ZipReader::ZipReader(ZipLimits limits) : limits_(limits) {}

ZipReader::~ZipReader() {
    close();
}

void ZipReader::close() {
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    entries_.clear();
    bytes_.clear();
}

bool ZipReader::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool ZipReader::open(const std::filesystem::path& archive) {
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
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive_) {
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
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            close();
            return fail(fmt::format("archive entry {} cannot be read", i));
        }
        total += stat.size;
        if (stat.size > limits_.maxTotalBytes || total > limits_.maxTotalBytes) {
            close();
            return fail(fmt::format("archive unpacks to more than the limit of {} bytes", limits_.maxTotalBytes));
        }
        entries_.push_back({stat.name, stat.size});
    }
    return true;
}

std::optional<std::string> ZipReader::read(std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return read(i);
        }
    }
    fail(fmt::format("archive has no entry \"{}\"", name));
    return std::nullopt;
}

std::optional<std::string> ZipReader::read(std::size_t index) {
    if (!archive_ || index >= entries_.size()) {
        fail("no such archive entry");
        return std::nullopt;
    }
    const auto& entry = entries_[index];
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
        if (data.size() + static_cast<std::size_t>(got) > entry.size) {
            tooLong = true;
            break;
        }
        data.append(chunk, static_cast<std::size_t>(got));
    }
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
    for (const auto& entry : entries_) {
        if (!isSafeEntryName(entry.name)) {
            return fail(fmt::format("archive entry \"{}\" would leave the target folder", entry.name));
        }
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (!absolute.has_filename()) {
        absolute = absolute.parent_path(); // "out/" names the folder "out"
    }
    const auto parent = absolute.parent_path();
    std::filesystem::create_directories(parent, ec);
    std::string staging = (parent / (absolute.filename().string() + ".extract-XXXXXX")).string();
    if (::mkdtemp(staging.data()) == nullptr) {
        return fail(fmt::format("cannot create {}: {}", staging, std::strerror(errno)));
    }
    const bool ok = [&] {
        try {
            return unpackInto(staging, absolute);
        } catch (const std::exception& e) {
            return fail(std::string("cannot extract the archive: ") + e.what());
        }
    }();
    std::filesystem::remove_all(staging, ec);
    return ok;
}

bool ZipReader::unpackInto(const std::filesystem::path& staging, const std::filesystem::path& folder) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto path = staging / entries_[i].name;
        if (entries_[i].isFolder()) {
            std::filesystem::create_directories(path);
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        const auto data = read(i);
        if (!data) {
            return false;
        }
        if (!writeFile(path, *data)) {
            return fail(fmt::format("cannot write {}: {}", path.string(), std::strerror(errno)));
        }
    }
    if (!std::filesystem::exists(folder)) {
        std::filesystem::rename(staging, folder);
    } else {
        mergeInto(staging, folder);
    }
    return true;
}

} // namespace engine
