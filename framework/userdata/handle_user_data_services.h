#pragma once

#include "engine/prefs/preference_store.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"
#include "framework/userdata/local_data.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace framework {

// The player's saved state: one JSON document per saved-data class under "LD-" and the class name, and a cache
// of the live objects by key. Every operation has finished when it returns.
class IHandleUserDataServices {
public:
    virtual ~IHandleUserDataServices() = default;

    // Caches the object when its class has no entry yet; with `force`, also writes it at once.
    virtual void Save(const LocalDataType& type, std::shared_ptr<ILocalData> data, bool force) = 0;
    template <typename T>
    void Save(std::shared_ptr<T> data, bool force = false) {
        Save(LocalDataTypeFor<T>(), std::move(data), force);
    }

    // The cached object of the class, or one loaded from its document (or made fresh). Never empty.
    template <typename T>
    std::shared_ptr<T> Load() {
        auto entries = Load(std::vector<const LocalDataType*>{&LocalDataTypeFor<T>()});
        return std::static_pointer_cast<T>(entries.front());
    }
    // One entry per class, in the same order, all read from the store in one batch.
    virtual std::vector<std::shared_ptr<ILocalData>> Load(const std::vector<const LocalDataType*>& types) = 0;

    // Writes every cached object in one batch, then flushes the store once.
    virtual void SaveAll() = 0;
};

class BaseHandleUserDataServices : public IHandleUserDataServices {
public:
    static constexpr std::string_view UserDataPrefix = "LD-";
    struct CacheEntry {
        std::string key;
        const LocalDataType* type;
        std::shared_ptr<ILocalData> data;
    };
    using Cache = std::vector<CacheEntry>;

    explicit BaseHandleUserDataServices(std::shared_ptr<ILogService> logService) : logService_(std::move(logService)) {}

    void Save(const LocalDataType& type, std::shared_ptr<ILocalData> data, bool force) override;
    using IHandleUserDataServices::Load;
    using IHandleUserDataServices::Save;
    std::vector<std::shared_ptr<ILocalData>> Load(const std::vector<const LocalDataType*>& types) override;
    void SaveAll() override;

    static std::string KeyOf(const LocalDataType& type) { return std::string(UserDataPrefix) + std::string(type.name); }
    // Where an unreadable document is kept: "<key>.unreadable", then "<key>.unreadable.2" and on.
    static std::string AsideKeyOf(const std::string& key, int attempt);

    // The live objects by key, in insertion order; the start-up loader points entries at the scope's instances.
    Cache& userDataCache() { return userDataCache_; }

protected:
    // Stores the pairs and flushes; false when the write failed.
    virtual bool SaveJsons(const std::vector<std::pair<std::string, std::string>>& pairs) = 0;
    // One text per key; an absent key reads as the empty text.
    virtual std::vector<std::string> LoadJsons(const std::vector<std::string>& keys) = 0;

private:
    CacheEntry* findCached(const std::string& key);
    std::shared_ptr<ILocalData> makeEntry(const LocalDataType& type, const std::string& key, const std::string& text);
    void keepAside(const std::string& key, const std::string& text);

    std::shared_ptr<ILogService> logService_;
    Cache userDataCache_;
};

// Storage over the engine's preference store.
class HandleLocalUserDataServices : public BaseHandleUserDataServices {
public:
    using Dependencies = di::Deps<ILogService, engine::PreferenceStore>;
    using Interfaces = di::TypeList<IHandleUserDataServices>;

    HandleLocalUserDataServices(std::shared_ptr<ILogService> logService, std::shared_ptr<engine::PreferenceStore> store)
        : BaseHandleUserDataServices(std::move(logService)), store_(std::move(store)) {}

protected:
    bool SaveJsons(const std::vector<std::pair<std::string, std::string>>& pairs) override;
    std::vector<std::string> LoadJsons(const std::vector<std::string>& keys) override;

private:
    std::shared_ptr<engine::PreferenceStore> store_;
};

} // namespace framework
