#pragma once

#include "engine/device/device.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "sdk/core/kit_settings.h"
#include "services/admob/sim_admob_client.h"
#include "services/appsflyer/attribution_client.h"
#include "services/consent/sim_consent_client.h"
#include "services/firebase/analytics_client.h"
#include "services/firebase/remote_config_client.h"
#include "services/max/max_client.h"
#include "services/placeholder/placeholder_ad_client.h"
#include "services/store/sim_app_update_client.h"
#include "services/store/sim_review_client.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace sdk {

// Seconds on a steady clock: capping clocks use it so that changing the device's time unlocks nothing.
class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual double nowSeconds() const = 0;
};

class SystemSteadyClock : public SteadyClock {
public:
    double nowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class QOLT_Data;

// What the kit runs on: the engine its single-instance objects live in, the built-in resources, the outside
// clients and clocks. Installed before the ad bridge is first created; by default the simulated services.
struct KitEnvironment {
    engine::Engine* engine = nullptr;
    std::shared_ptr<engine::Resources> resources;
    // A configuration to use instead of the built-in asset (tests, tools).
    std::shared_ptr<QOLT_Data> data;
    std::shared_ptr<SteadyClock> clock = std::make_shared<SystemSteadyClock>();
    std::shared_ptr<services::PlaceholderAdClient> placeholder =
        std::make_shared<services::RandomPlaceholderAdClient>();
    std::shared_ptr<services::AdMobClient> admob = std::make_shared<services::SimAdMobClient>();
    std::shared_ptr<services::MaxClient> max = std::make_shared<services::SimMaxClient>();
    std::shared_ptr<services::AnalyticsClient> analytics = std::make_shared<services::SimAnalyticsClient>();
    std::shared_ptr<services::RemoteConfigClient> remoteConfig = std::make_shared<services::SimRemoteConfigClient>(
        services::SimRemoteConfigClient::Source{}, services::SimRemoteConfigClient::Mode::Offline);
    std::shared_ptr<services::AttributionClient> attribution = std::make_shared<services::SimAttributionClient>();
    // The device's screen, read by the banner and medium-rectangle units.
    std::shared_ptr<engine::Device> device = std::make_shared<engine::Device>();
    // The game's preference store (the remote-configuration cache lives there).
    std::shared_ptr<engine::PreferenceStore> prefs = std::make_shared<engine::MemoryPreferenceStore>();
    // The ad network's consent service and the store's in-app update service (none where there is no store).
    std::shared_ptr<services::ConsentClient> consent = std::make_shared<services::SimConsentClient>();
    std::shared_ptr<services::AppUpdateClient> appUpdate = std::make_shared<services::SimAppUpdateClient>();
    // The store's in-app review service, which the game's rating popup asks.
    std::shared_ptr<services::ReviewClient> review = std::make_shared<services::SimReviewClient>();
    // The file the simulated services write what they are sent to (off unless `simulated` made one).
    std::shared_ptr<services::EventsLog> eventsLog = std::make_shared<services::EventsLog>();

    static KitEnvironment& current();
    static void install(KitEnvironment environment);
    // The engine the kit's objects live in; throws std::logic_error when none is installed.
    static engine::Engine& host();
    // The one configuration asset the kit's holders share: `data`, loaded from the built-in resources when empty.
    static std::shared_ptr<QOLT_Data> sharedData();
    // A built-in resource's text through the installed resources (the found resources root by default).
    static std::optional<std::string> resourceText(std::string_view path);

    // The simulated services of a desktop run: the remote configuration served from "remote_config.json" in
    // the data folder (or the configured address), and the analytics, attribution and review clients writing to
    // the events log there unless the settings turn it off.
    static KitEnvironment simulated(const std::filesystem::path& dataFolder, const KitSettings& settings,
                                    std::shared_ptr<engine::PreferenceStore> prefs);
};

} // namespace sdk
