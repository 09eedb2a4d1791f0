#include "framework/di/keelwork.h"

#include "framework/app/application_services.h"
#include "framework/app/fps.h"
#include "framework/app/log_service.h"
#include "framework/di/component_registration.h"
#include "framework/di/container_adapter.h"
#include "framework/di/container_extensions.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/user_data_signals.h"

namespace framework {

// Modules still to come take their place in this order: the screen manager after the table readers, the UI
// action queue after the application services, then the assets, the object pool, the localization component
// and service and the audio service before the log service, and the image loader after the user data.
void RegisterKeelwork(di::ContainerBuilder& builder, engine::Transform& rootTransform,
                      const BlueprintFamily& blueprints) {
    builder.Register<ContainerWrapper>(di::Lifetime::Scoped).AsImplementedInterfaces();
    builder.Register<ContainerAdapter>(di::Lifetime::Scoped).AsImplementedInterfaces();
    RegisterSignalBus(builder);
    RegisterBlueprints(builder, blueprints);
    RegisterApplicationServices(builder, rootTransform);
    builder.Register<LogService>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<HandleLocalUserDataServices>(di::Lifetime::Singleton).AsImplementedInterfaces();
    ContainerExtensions::RegisterComponentOnNewGameObject<Fps>(builder, di::Lifetime::Singleton, rootTransform)
        .AsSelf();
    ContainerExtensions::AutoResolve<Fps>(builder);
    DeclareSignal<UserDataLoadedSignal>(builder);
}

} // namespace framework
