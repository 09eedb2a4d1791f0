#include "framework/ui/register_screen_manager.h"

#include "framework/signals/signal_bus_registration.h"
#include "framework/ui/auto_cooldown_timer.h"
#include "framework/ui/scene_director.h"
#include "framework/ui/screen_manager.h"
#include "framework/ui/screen_signals.h"

namespace framework {

void RegisterScreenManager(di::ContainerBuilder& builder) {
    builder.Register<ScreenManager>(di::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SceneDirector>(di::Lifetime::Singleton).AsSelf();
    DeclareSignal<StartLoadingNewSceneSignal>(builder);
    DeclareSignal<FinishLoadingNewSceneSignal>(builder);
    DeclareSignal<ScreenCloseSignal>(builder);
    DeclareSignal<ScreenShowSignal>(builder);
    DeclareSignal<ScreenHideSignal>(builder);
    DeclareSignal<ManualInitScreenSignal>(builder);
    DeclareSignal<ScreenSelfDestroyedSignal>(builder);
    DeclareSignal<PopupShowedSignal>(builder);
    DeclareSignal<PopupHiddenSignal>(builder);
    DeclareSignal<PopupBlurBgShowedSignal>(builder);
    builder.Register<AutoCooldownTimer>(di::Lifetime::Transient).AsSelf();
}

} // namespace framework
