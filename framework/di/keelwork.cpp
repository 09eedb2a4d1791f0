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
#include "framework/ui/game_asset_sprites.h"
#include "framework/ui/game_queue_action_services.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/register_screen_manager.h"
#include "framework/ui/ui_runtime.h"
#include "framework/ui/view_templates.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/user_data_signals.h"

namespace framework {

namespace {

// What the screen manager needs from the application: the game gives its view templates and run-time hooks
// before this runs; a scope that gives none gets an empty registry and the engine of the root object.
void RegisterScreenFlowDefaults(di::ContainerBuilder& builder, engine::Engine& engine) {
    if (!builder.Exists(di::typeOf<IViewTemplates>())) {
        builder.RegisterInstance<IViewTemplates>(std::make_shared<ViewTemplateRegistry>());
    }
    if (!builder.Exists(di::typeOf<UIRuntime>())) {
        auto runtime = std::make_shared<UIRuntime>();
        runtime->engine = &engine;
        builder.RegisterInstance(runtime).AsSelf();
    }
}

} // namespace

// The application scope supplies the built-in resources (engine::Resources) as an instance.
void RegisterKeelwork(di::ContainerBuilder& builder, engine::Transform& rootTransform,
                      const BlueprintFamily& blueprints) {
    engine::Engine* engine = &rootTransform.gameObject().engine();
    builder.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
    builder.Register<ContainerAdapter>(di::Lifetime::Scoped).AsImplementedInterfaces();
    RegisterSignalBus(builder);
    RegisterBlueprints(builder, blueprints);
    RegisterScreenFlowDefaults(builder, *engine);
    RegisterScreenManager(builder);
    RegisterApplicationServices(builder, rootTransform);
    RegisterGameQueueActionService(builder);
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
    builder.Register<GameAssetSprites>(di::Lifetime::Singleton).AsImplementedInterfaces();
    // Web pictures need a web client the application may not have: without one the web forms yield nothing.
    builder
        .Register<LoadImageHelper>(di::Lifetime::Singleton,
                                   [](di::Scope& scope) {
                                       std::shared_ptr<IWebImages> web;
                                       scope.TryResolve(web);
                                       auto helper = std::make_shared<LoadImageHelper>(
                                           scope.Resolve<ISpriteAssets>(), scope.Resolve<ILogService>(), web);
                                       helper->SetObjectPool(scope.Resolve<ObjectPoolManager>());
                                       return helper;
                                   })
        .AsSelf();
    ContainerExtensions::RegisterComponentOnNewGameObject<Fps>(builder, di::Lifetime::Singleton, rootTransform)
        .AsSelf();
    ContainerExtensions::AutoResolve<Fps>(builder);
    DeclareSignal<UserDataLoadedSignal>(builder);
}

} // namespace framework
