/*
 * Wires the table pipeline into the container: singleton services, the configuration, the manager
 * with its reader entries, and three signals. The manager and the configuration come from
 * factories that take a scope, so what they depend on is looked up when the factory runs, not
 * while it is being registered. The configuration factory answers a missing or unparsable resource
 * with defaults, and the manager then receives those like any other configuration.
 */
#include "framework/tables/blueprint_registration.h"

#include "engine/log/log.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/tables/blueprint_reader_manager.h"
#include "framework/tables/pre_process_blueprint_mobile.h"

namespace framework {

namespace {

// A missing or unreadable configuration keeps the defaults, which read the built-in tables.
std::shared_ptr<BlueprintConfig> LoadBlueprintConfig(di::Scope& scope) {
    auto folder = scope.Resolve<PersistentDataFolder>()->path;
    auto text = scope.Resolve<engine::Resources>()->loadText(BlueprintConfig::ResourcePath);
    if (!text) {
        engine::log::warning("BlueprintConfig: the resource " + std::string(BlueprintConfig::ResourcePath) +
                             " does not exist, using the defaults");
        auto config = std::make_shared<BlueprintConfig>();
        config->persistentDataPath = folder;
        return config;
    }
    // Parsing reports failure by throwing. The object that is returned then is built afresh, so no
    // half-read values reach the tables; only the folder is carried over.
    try {
        return std::make_shared<BlueprintConfig>(BlueprintConfig::FromJson(*text, folder));
    } catch (const std::exception& e) {
        engine::log::exception(e);
        auto config = std::make_shared<BlueprintConfig>();
        config->persistentDataPath = folder;
        return config;
    }
}

} // namespace

void RegisterBlueprints(di::ContainerBuilder& builder, const BlueprintFamily& blueprints) {
    builder.Register<PreProcessBlueprintMobile>(di::Lifetime::Singleton).AsSelf();
    builder.Register<FetchBlueprintInfo>(di::Lifetime::Singleton).AsSelf();
    builder.Register<BlueprintDownloader>(di::Lifetime::Singleton).AsSelf();
    // Copied because the factory outlives this call, while `blueprints` may be the temporary made
    // by the default argument.
    auto readersOf = blueprints.readersOf;
    builder
        .Register<BlueprintReaderManager>(
            di::Lifetime::Singleton,
            [readersOf](di::Scope& scope) {
                return std::make_shared<BlueprintReaderManager>(
                    scope.Resolve<SignalBus>(), scope.Resolve<ILogService>(), scope.Resolve<IHandleUserDataServices>(),
                    scope.Resolve<BlueprintConfig>(), scope.Resolve<FetchBlueprintInfo>(),
                    scope.Resolve<BlueprintDownloader>(), scope.Resolve<engine::Resources>(),
                    readersOf ? readersOf(scope) : std::vector<BlueprintReaderEntry>{});
            })
        .AsSelf();
    builder.Register<BlueprintConfig>(di::Lifetime::Singleton, LoadBlueprintConfig).AsSelf();
    // A default BlueprintFamily holds empty functions, and calling an empty std::function throws
    // std::bad_function_call.
    if (blueprints.registerReaders) {
        blueprints.registerReaders(builder);
    }
    DeclareSignal<ReadBlueprintProgressSignal>(builder);
    DeclareSignal<LoadBlueprintDataProgressSignal>(builder);
    DeclareSignal<LoadBlueprintDataSucceedSignal>(builder);
}

} // namespace framework
