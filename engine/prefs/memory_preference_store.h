#pragma once

#include "engine/prefs/preference_store.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::string, std::int32_t>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// A preference store held only in memory: the store of tests, and the file store's values between saves.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool hasKey(std::string_view key) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Counts the call and answers what setSaveFails chose (true by default).
    bool save() override;

    // For tests of callers: how often save() ran, and a switch that makes it report a failed write.
    int saveCount() const { return saveCount_; }
    void setSaveFails(bool fails) { saveFails_ = fails; }

    const PreferenceMap& values() const { return values_; }
    void assign(PreferenceMap values) { values_ = std::move(values); }

private:
    PreferenceMap values_;
    int saveCount_ = 0;
    bool saveFails_ = false;
};

} // namespace engine
