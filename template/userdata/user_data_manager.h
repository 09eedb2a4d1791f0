#pragma once

#include "engine/tasks/task.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus.h"
#include "framework/userdata/handle_user_data_services.h"
#include "template/userdata/local_data_catalogue.h"

#include <memory>

namespace apptemplate {

// Turns the stored documents into the application scope's live saved-data objects: loads them all, copies the
// stored values into the existing instances, points the storage cache at those instances and announces the end.
class UserDataManager {
public:
    using Dependencies = framework::di::Deps<framework::IDependencyContainer, framework::SignalBus,
                                             framework::IHandleUserDataServices, LocalDataCatalogue>;

    UserDataManager(std::shared_ptr<framework::IDependencyContainer> container,
                    std::shared_ptr<framework::SignalBus> signalBus,
                    std::shared_ptr<framework::IHandleUserDataServices> handleUserDataServices,
                    std::shared_ptr<LocalDataCatalogue> catalogue);

    // Completes after UserDataLoadedSignal has been fired.
    engine::Task<void> LoadUserData();

private:
    void copyIntoLiveInstances(const std::vector<std::shared_ptr<framework::ILocalData>>& loaded);
    static void setCacheEntry(framework::BaseHandleUserDataServices::Cache& cache, const framework::LocalDataType& type,
                              std::shared_ptr<framework::ILocalData> live);

    std::shared_ptr<framework::IDependencyContainer> container_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<framework::IHandleUserDataServices> handleUserDataServices_;
    std::shared_ptr<LocalDataCatalogue> catalogue_;
};

} // namespace apptemplate
