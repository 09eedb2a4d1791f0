#pragma once

#include "engine/prefs/file_system.h"
#include "engine/prefs/memory_preference_store.h"

#include <filesystem>

namespace engine {

// The preference store kept in one file (normally "prefs.json" in the persistent data folder), a JSON object
// {"version": 1, "values": {key: text or integer}}. Values are read once on construction and live in memory;
// save() rewrites the whole file atomically. Strings are UTF-8 text. Use it from one thread.
//
// A file that exists but cannot be read or does not have that shape is moved aside to
// "<file>.corrupt" (or "<file>.corrupt-2", "-3"... when that name is taken) and logged as an error; the
// store starts empty. If it cannot even be moved aside, save() refuses to write so the text is never lost.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file, FileSystem& fs = defaultFileSystem());

    bool hasKey(std::string_view key) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    bool save() override;

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void setAside(const std::string& why);

    std::filesystem::path file_;
    FileSystem& fs_;
    MemoryPreferenceStore values_;
    bool writeBlocked_ = false;
};

} // namespace engine
