#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace engine::testing {

struct ZipItem {
    std::string name; // a name ending in "/" is a folder entry
    std::string data;
    bool store = false; // uncompressed, so a test can find and damage the bytes
    bool link = false;  // a Unix symbolic link whose target is the data
};

// Builds an archive at `path` with libzip and gives its bytes; names are written as given, hostile ones included.
inline std::string buildZip(const std::filesystem::path& path, const std::vector<ZipItem>& items) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    for (const auto& item : items) {
        zip_int64_t index = 0;
        if (!item.name.empty() && item.name.back() == '/') {
            index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, item.data.data(), item.data.size(), 0);
            index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        EXPECT_GE(index, 0) << item.name;
        if (item.link) {
            const zip_uint32_t mode = S_IFLNK | 0777;
            EXPECT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                       mode << 16),
                      0);
        }
        if (item.store) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace engine::testing
