/*
 * Works through the catalogue by position: the type list is built in its order, and each loaded
 * object is matched to the entry at the same index. The loaded objects are only carriers of
 * values, since the application keeps using the instances the container already gives out. The
 * signal comes last, so its listeners find the values in place.
 */
#include "template/userdata/user_data_manager.h"

#include "engine/tasks/awaitables.h"
#include "framework/userdata/user_data_signals.h"

namespace apptemplate {

UserDataManager::UserDataManager(std::shared_ptr<framework::IDependencyContainer> container,
                                 std::shared_ptr<framework::SignalBus> signalBus,
                                 std::shared_ptr<framework::IHandleUserDataServices> handleUserDataServices,
                                 std::shared_ptr<LocalDataCatalogue> catalogue)
    : container_(std::move(container)), signalBus_(std::move(signalBus)),
      handleUserDataServices_(std::move(handleUserDataServices)), catalogue_(std::move(catalogue)) {}

engine::Task<void> UserDataManager::LoadUserData() {
    // Gives control back first, so loading starts on a later frame and not inside the caller's
    // call.
    co_await engine::nextFrame();
    std::vector<const framework::LocalDataType*> types;
    for (const auto& entry : catalogue_->entries) {
        types.push_back(entry.type);
    }
    const auto loaded = handleUserDataServices_->Load(types);
    copyIntoLiveInstances(loaded);
    signalBus_->Fire<framework::UserDataLoadedSignal>();
}

void UserDataManager::copyIntoLiveInstances(const std::vector<std::shared_ptr<framework::ILocalData>>& loaded) {
    // Null when the service is not built on this base class; values are still copied then, but
    // there is no cache to update.
    auto* storage = dynamic_cast<framework::BaseHandleUserDataServices*>(handleUserDataServices_.get());
    // Stops at the shorter list. If three types give two results, the third live object keeps its
    // present values.
    for (std::size_t i = 0; i < loaded.size() && i < catalogue_->entries.size(); ++i) {
        const auto& entry = catalogue_->entries[i];
        // A skipped entry still uses up its index, so the pairing holds for those after it. Its
        // live object and cache entry are left alone.
        if (entry.ignoreCreate || !loaded[i]) {
            continue;
        }
        auto live = entry.liveInstance(*container_, *loaded[i]);
        // Copies into the existing object instead of replacing it, so pointers held elsewhere stay
        // valid. It must come before live is moved into the cache.
        entry.type->copy(*loaded[i], *live);
        if (storage) {
            setCacheEntry(storage->userDataCache(), *entry.type, std::move(live));
        }
    }
}

// Replaces the data under the type's key or appends a new entry, so the cache shares the live
// object instead of the loaded copy.
void UserDataManager::setCacheEntry(framework::BaseHandleUserDataServices::Cache& cache,
                                    const framework::LocalDataType& type, std::shared_ptr<framework::ILocalData> live) {
    const std::string key = framework::BaseHandleUserDataServices::KeyOf(type);
    for (auto& cached : cache) {
        if (cached.key == key) {
            cached.data = std::move(live);
            return;
        }
    }
    cache.push_back({key, &type, std::move(live)});
}

} // namespace apptemplate
