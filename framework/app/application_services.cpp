/*
 * The component and the signals are registered with the container builder, and nothing is resolved
 * until the build callback runs with a scope to resolve from.
 */
#include "framework/app/application_services.h"

#include "framework/app/minimize_app_service.h"
#include "framework/di/component_registration.h"
#include "framework/signals/signal_bus_registration.h"

namespace framework {

void RegisterApplicationServices(di::ContainerBuilder& builder, engine::Transform& rootTransform) {
    ContainerExtensions::RegisterComponentOnNewGameObject<MinimizeAppService>(builder, di::Lifetime::Singleton,
                                                                              rootTransform)
        .AsSelf();
    // Construct is the only way the bus and the save services reach the component, so this must
    // run before the first pause or quit event.
    builder.RegisterBuildCallback([](di::Scope& scope) {
        scope.Resolve<MinimizeAppService>()->Construct(scope.Resolve<SignalBus>(),
                                                       scope.Resolve<IHandleUserDataServices>());
    });
    DeclareSignal<ApplicationPauseSignal>(builder);
    DeclareSignal<ApplicationQuitSignal>(builder);
    DeclareSignal<UpdateTimeAfterFocusSignal>(builder);
}

} // namespace framework
