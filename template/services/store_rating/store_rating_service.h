/*
 * Splits asking for a store rating from remembering the request. The handler calls whichever
 * IStoreRatingService the container supplies and writes a key to the preference store, and IsRated
 * later looks for that key. Both classes list their constructor arguments in Dependencies, in the
 * same order as the constructor takes them.
 */
#pragma once

#include "engine/prefs/preference_store.h"
#include "engine/tasks/task.h"
#include "framework/app/log_service.h"
#include "framework/di/container.h"

#include <memory>

namespace apptemplate {

class IStoreRatingService {
public:
    virtual ~IStoreRatingService() = default;
    // Returns a task, so an implementation may take several frames; the handler does not wait for
    // it.
    virtual engine::Task<void> LaunchStoreRating() = 0;
};

// Logs the launch; no store is reached.
class DummyStoreRatingService : public IStoreRatingService {
public:
    using Dependencies = framework::di::Deps<framework::ILogService>;
    using Interfaces = framework::di::TypeList<IStoreRatingService>;

    explicit DummyStoreRatingService(std::shared_ptr<framework::ILogService> logService)
        : logService_(std::move(logService)) {}

    engine::Task<void> LaunchStoreRating() override;

private:
    std::shared_ptr<framework::ILogService> logService_;
};

// Launches the rating and remembers that it was launched.
class PelmoraStoreRatingHandler {
public:
    // Changing this text makes players who were already marked count as not rated.
    static constexpr std::string_view RatedKey = "LD_StoreRating";
    using Dependencies = framework::di::Deps<IStoreRatingService, engine::PreferenceStore>;

    PelmoraStoreRatingHandler(std::shared_ptr<IStoreRatingService> service,
                              std::shared_ptr<engine::PreferenceStore> store)
        : service_(std::move(service)), store_(std::move(store)) {}

    void LaunchStoreRating();
    // Tests only that the key is present; its stored value is not read.
    bool IsRated() const { return store_->hasKey(RatedKey); }

private:
    std::shared_ptr<IStoreRatingService> service_;
    std::shared_ptr<engine::PreferenceStore> store_;
};

// Registers the dummy service under its interfaces and the handler.
void RegisterStoreRatingService(framework::di::ContainerBuilder& builder);

} // namespace apptemplate
