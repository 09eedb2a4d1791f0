/*
 * Keeps one process-wide environment and fills parts of it on demand. install() replaces it as a
 * whole, while the configuration and the resources are loaded at first request and then kept in
 * the same object, so later callers share them.
 */
#include "sdk/core/kit_environment.h"

#include "sdk/core/qolt_data_reader.h"

#include <stdexcept>

namespace sdk {
namespace {
KitEnvironment& slot() {
    static KitEnvironment environment;
    return environment;
}
} // namespace

KitEnvironment& KitEnvironment::current() {
    return slot();
}
void KitEnvironment::install(KitEnvironment environment) {
    // References from current() stay valid but now show the new contents; anything lazily loaded
    // into the old environment is replaced too.
    slot() = std::move(environment);
}

engine::Engine& KitEnvironment::host() {
    if (slot().engine == nullptr) {
        throw std::logic_error("the kit has no engine to create its objects in");
    }
    return *slot().engine;
}

std::shared_ptr<QOLT_Data> KitEnvironment::sharedData() {
    if (!slot().data) {
        slot().data = loadQoltData();
    }
    return slot().data;
}

// Only builds the environment: the caller still has to set its engine and install it before host()
// can succeed. Clients not assigned here keep their defaults.
KitEnvironment KitEnvironment::simulated(const std::filesystem::path& dataFolder, const KitSettings& settings,
                                         std::shared_ptr<engine::PreferenceStore> prefs) {
    KitEnvironment environment;
    // The analytics, attribution and review clients share this one log; with the setting off it is
    // built without a file path.
    auto log = settings.eventsLog ? std::make_shared<services::EventsLog>(dataFolder / services::EventsLog::kFileName)
                                  : std::make_shared<services::EventsLog>();
    environment.analytics = std::make_shared<services::SimAnalyticsClient>(log);
    environment.attribution = std::make_shared<services::SimAttributionClient>(log);
    environment.review = std::make_shared<services::SimReviewClient>(log);
    environment.remoteConfig = std::make_shared<services::SimRemoteConfigClient>(
        services::SimRemoteConfigClient::Source{dataFolder / "remote_config.json", settings.remoteConfigUrl});
    environment.prefs = std::move(prefs);
    environment.eventsLog = std::move(log);
    return environment;
}

std::optional<std::string> KitEnvironment::resourceText(std::string_view path) {
    // Taken by reference so that the resources found here are stored in the installed environment
    // and the search runs once.
    auto& resources = slot().resources;
    if (!resources) {
        resources = std::make_shared<engine::Resources>(engine::findResourcesRoot());
    }
    return resources->loadText(path);
}

} // namespace sdk
