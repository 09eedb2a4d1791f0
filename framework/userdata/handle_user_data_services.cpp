/*
 * Keeps saved objects in a cache and moves them to and from keyed JSON texts. Load prefers a
 * cached object to its stored text and builds one only for a key not cached yet. SaveAll
 * serializes the cached objects as they are at that moment, so changes made through a pointer from
 * Load are written without another Save. The base class reaches storage through SaveJsons and
 * LoadJsons, which the derived class maps onto the preference store.
 */
#include "framework/userdata/handle_user_data_services.h"

#include "engine/json/json_limits.h"

#include <exception>
#include <fmt/format.h>

namespace framework {

namespace {

const engine::Color kGreen{0, 1, 0, 1};

} // namespace

std::string BaseHandleUserDataServices::AsideKeyOf(const std::string& key, int attempt) {
    return attempt > 1 ? fmt::format("{}.unreadable.{}", key, attempt) : fmt::format("{}.unreadable", key);
}

BaseHandleUserDataServices::CacheEntry* BaseHandleUserDataServices::findCached(const std::string& key) {
    for (auto& entry : userDataCache_) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

void BaseHandleUserDataServices::Save(const LocalDataType& type, std::shared_ptr<ILocalData> data, bool force) {
    if (!data) {
        return; // an empty object is neither cached nor written
    }
    const std::string key = KeyOf(type);
    // An existing entry is left alone, so a later SaveAll writes the object cached first, not the
    // one passed here.
    if (!findCached(key)) {
        userDataCache_.push_back({key, &type, data});
    }
    if (!force) {
        return;
    }
    std::string text;
    // Serializing comes before any write, so an exception leaves the stored document as it was.
    try {
        text = type.serialize(*data);
    } catch (const std::exception& e) {
        logService_->Error("Failed to save data " + key + ": " + e.what());
        return;
    }
    if (SaveJsons({{key, text}})) {
        logService_->LogWithColor("Saved " + key, kGreen);
    } else {
        logService_->Error("Failed to save data " + key);
    }
}

std::vector<std::shared_ptr<ILocalData>>
BaseHandleUserDataServices::Load(const std::vector<const LocalDataType*>& types) {
    std::vector<std::string> keys;
    keys.reserve(types.size());
    for (const auto* type : types) {
        keys.push_back(KeyOf(*type));
    }
    const auto texts = LoadJsons(keys);
    std::vector<std::shared_ptr<ILocalData>> entries;
    entries.reserve(types.size());
    for (std::size_t i = 0; i < types.size() && i < texts.size(); ++i) {
        // Searched anew for each key: a type listed twice is added on its first turn and found on
        // its second, so both results share one object.
        if (auto* cached = findCached(keys[i])) {
            entries.push_back(cached->data);
            continue;
        }
        auto entry = makeEntry(*types[i], keys[i], texts[i]);
        userDataCache_.push_back({keys[i], types[i], entry});
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::shared_ptr<ILocalData> BaseHandleUserDataServices::makeEntry(const LocalDataType& type, const std::string& key,
                                                                  const std::string& text) {
    auto data = type.create();
    // Empty text means that no document exists. Only this path and the fallback below call Init; a
    // document that was read supplies the values itself.
    if (text.empty()) {
        data->Init();
        logService_->LogWithColor("Loaded " + key, kGreen);
        return data;
    }
    try {
        // Refused before the mapper sees it: reading and copying recurse as deep as the document nests.
        engine::json::requireDepthWithin(text);
        type.populate(text, *data);
        logService_->LogWithColor("Loaded " + key, kGreen);
        return data;
    } catch (const std::exception& e) {
        // Unreadable (not JSON, the literal null, or the wrong shape): keep the text where the next save cannot
        // overwrite it, and start the class from its defaults.
        logService_->Error("Failed to load data " + key);
        logService_->Warning(key + ": " + e.what());
        keepAside(key, text);
    }
    // A failed populate may already have filled part of the first object, so a new one is made.
    auto fresh = type.create();
    fresh->Init();
    return fresh;
}

void BaseHandleUserDataServices::keepAside(const std::string& key, const std::string& text) {
    // Looks for the first free name. If "LD-SoundSetting.unreadable" already holds a different
    // text, attempt 1 matches neither test and attempt 2 tries "LD-SoundSetting.unreadable.2".
    // Loading the same bad text again ends at the equality test, so no duplicates pile up. After
    // 999 occupied names it gives up with an error.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string aside = AsideKeyOf(key, attempt);
        const std::string held = LoadJsons({aside}).front();
        if (held == text) {
            return; // already kept
        }
        if (held.empty()) {
            if (SaveJsons({{aside, text}})) {
                logService_->Warning("Kept the unreadable document of " + key + " as " + aside);
            } else {
                logService_->Error("Failed to keep the unreadable document of " + key);
            }
            return;
        }
    }
    logService_->Error("Failed to keep the unreadable document of " + key);
}

void BaseHandleUserDataServices::SaveAll() {
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(userDataCache_.size());
    bool complete = true;
    for (const auto& entry : userDataCache_) {
        if (!entry.data) {
            continue; // never write "null" over a document
        }
        try {
            pairs.emplace_back(entry.key, entry.type->serialize(*entry.data));
        } catch (const std::exception& e) {
            // An object that fails to serialize is left out of the batch: its stored document
            // stays, the others are still written, and the closing message becomes an error.
            complete = false;
            logService_->Error("Failed to save data " + entry.key + ": " + e.what());
        }
    }
    if (!SaveJsons(pairs)) {
        logService_->Error("Failed to save all data");
        return;
    }
    for (const auto& [key, text] : pairs) {
        logService_->LogWithColor("Saved " + key, kGreen);
    }
    if (complete) {
        logService_->LogWithColor("Saved all data", kGreen);
    } else {
        logService_->Error("Failed to save all data");
    }
}

bool HandleLocalUserDataServices::SaveJsons(const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (const auto& [key, text] : pairs) {
        store_->setString(key, text);
    }
    // One flush covers the whole batch, and its result is the only failure reported to the caller.
    return store_->save();
}

std::vector<std::string> HandleLocalUserDataServices::LoadJsons(const std::vector<std::string>& keys) {
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    for (const auto& key : keys) {
        // The empty default makes an absent key look like an empty document, which makeEntry and
        // keepAside both rely on.
        texts.push_back(store_->getString(key, ""));
    }
    return texts;
}

} // namespace framework
