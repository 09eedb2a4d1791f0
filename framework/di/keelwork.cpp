#include "framework/di/keelwork.h"

#include "framework/app/application_services.h"
#include "framework/app/log_service.h"
#include "framework/assets/game_assets.h"
#include "engine/core/engine.h"
#include "framework/audio/audio_service.h"
#include "framework/di/container_adapter.h"
#include "framework/di/dependency_container.h"
#include "framework/localization/localization_service.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/user_data_signals.h"

namespace framework {

// Modules still to come take their place in this order: the table readers after the bus, the screen manager
// after them, the UI action queue after the application services, and the image loader and the frame-time
// overlay after the user data. The application scope supplies the engine, its asset store and the built-in
// resources as instances.
void RegisterKeelwork(di::ContainerBuilder& builder) {
    builder.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
    builder.Register<ContainerAdapter>(di::Lifetime::Scoped).AsImplementedInterfaces();
    RegisterSignalBus(builder);
    RegisterApplicationServices(builder);
    builder.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<ObjectPoolManager>(di::Lifetime::Singleton).AsSelf();
    RegisterLocalization(builder);
    builder.Register<SoundManager>(di::Lifetime::Singleton).AsSelf();
    builder.Register<AudioService>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<LogService>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<HandleLocalUserDataServices>(di::Lifetime::Singleton).AsImplementedInterfaces();
    DeclareSignal<UserDataLoadedSignal>(builder);
}

} // namespace framework
