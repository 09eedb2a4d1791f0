/*
 * Holds preferences in a map whose values are either a string or an integer. Reads and writes use
 * the live map, and only a successful save() copies it to the flushed map, so a test can tell a
 * changed value from a persisted one.
 */
#pragma once

#include "engine/prefs/preference_store.h"

#include <map>
#include <string>
#include <variant>

namespace framework::testing {

// An in-memory preference store that counts flushes and can be told to fail them.
class FakePreferenceStore : public engine::PreferenceStore {
public:
    bool hasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    // A key stored as an integer counts as missing here and gives the fallback; getInt treats
    // strings the same way.
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) {
            return std::string(fallback);
        }
        return std::get<std::string>(it->second);
    }
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<std::int32_t>(it->second)) {
            return fallback;
        }
        return std::get<std::int32_t>(it->second);
    }
    void setString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
        // Only string writes are counted; setInt leaves this number alone.
        ++sets;
    }
    void setInt(std::string_view key, std::int32_t value) override { values[std::string(key)] = value; }
    void deleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void deleteAll() override { values.clear(); }
    bool save() override {
        // Counts attempts, so a flush told to fail is included while flushed keeps its earlier
        // contents.
        ++flushes;
        if (failFlush) {
            return false;
        }
        flushed = values;
        return true;
    }

    // What a relaunch would find: the store as of the last successful flush.
    std::map<std::string, std::variant<std::string, std::int32_t>> flushed;
    std::map<std::string, std::variant<std::string, std::int32_t>> values;
    int flushes = 0;
    int sets = 0;
    bool failFlush = false;
};

} // namespace framework::testing
