/*
 * Keeps each key's value in one ordered map as either a string or a 32-bit integer. Reads never
 * convert between the two: a key holding the other type gives the caller's fallback, even though
 * hasKey still reports it.
 */
#include "engine/prefs/memory_preference_store.h"

namespace engine {

bool MemoryPreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            return *text;
        }
    }
    return std::string(fallback);
}

std::int32_t MemoryPreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
            return *number;
        }
    }
    return fallback;
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    // Replaces the whole variant, so a key that held an integer becomes a string key and getInt
    // then gives its fallback.
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    // Looking up by the view avoids building a std::string just to erase; a missing key is left
    // alone.
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPreferenceStore::deleteAll() {
    values_.clear();
}

bool MemoryPreferenceStore::save() {
    ++saveCount_;
    return !saveFails_;
}

} // namespace engine
