#include "framework/di/keelwork.h"

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/app/application_services.h"
#include "framework/app/fps.h"
#include "framework/app/log_service.h"
#include "framework/assets/game_assets.h"
#include "framework/audio/audio_service.h"
#include "framework/di/component_registration.h"
#include "framework/di/container_adapter.h"
#include "framework/di/container_extensions.h"
#include "framework/di/dependency_container.h"
#include "framework/localization/localization_service.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/user_data_signals.h"

namespace framework {

// Modules still to come take their place in this order: the screen manager after the table readers, the UI
// action queue after the application services, and the image loader after the user data. The application
// scope supplies the built-in resources (engine::Resources) as an instance.
void RegisterKeelwork(di::ContainerBuilder& builder, engine::Transform& rootTransform,
                      const BlueprintFamily& blueprints) {
    builder.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
    builder.Register<ContainerAdapter>(di::Lifetime::Scoped).AsImplementedInterfaces();
    RegisterSignalBus(builder);
    RegisterBlueprints(builder, blueprints);
    RegisterApplicationServices(builder, rootTransform);
    engine::Engine* engine = &rootTransform.gameObject().engine();
    // The game adds its catalogue to this store once the scope is built.
    builder
        .Register<engine::AssetStore>(di::Lifetime::Singleton,
                                      [engine](di::Scope&) { return std::make_shared<engine::AssetStore>(*engine); })
        .AsSelf();
    // The live sound settings are the storage service's instance, the one the saved document is read into.
    builder
        .Register<SoundSetting>(
            di::Lifetime::Singleton,
            [](di::Scope& scope) { return scope.Resolve<IHandleUserDataServices>()->Load<SoundSetting>(); })
        .AsSelf();
    builder.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<ObjectPoolManager>(di::Lifetime::Singleton).AsSelf();
    RegisterLocalization(builder, rootTransform);
    builder
        .Register<SoundManager>(di::Lifetime::Singleton,
                                [engine](di::Scope&) {
                                    return std::make_shared<SoundManager>(
                                        std::shared_ptr<engine::Engine>(engine, [](engine::Engine*) {}));
                                })
        .AsSelf();
    builder.Register<AudioService>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<LogService>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<HandleLocalUserDataServices>(di::Lifetime::Singleton).AsImplementedInterfaces();
    ContainerExtensions::RegisterComponentOnNewGameObject<Fps>(builder, di::Lifetime::Singleton, rootTransform)
        .AsSelf();
    ContainerExtensions::AutoResolve<Fps>(builder);
    DeclareSignal<UserDataLoadedSignal>(builder);
}

} // namespace framework
