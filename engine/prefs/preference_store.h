#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: strings and 32-bit integers by key. Changes live in memory until save(),
// which writes the whole store at once. A key holds one value; setting it with the other type replaces it.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Writes the store out. Returns false (and logs why) when the write failed; the previous file is then intact.
    virtual bool save() = 0;
};

} // namespace engine
