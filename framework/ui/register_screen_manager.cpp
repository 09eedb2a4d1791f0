/*
 * Registers the screen flow with a container builder: one scene director, one screen manager built
 * by a factory, the signals that connect them to presenters, and a countdown timer. The factory
 * takes what the manager needs from the scope it is handed, so those services are looked up when
 * the manager is built, not when this function runs. The manager subscribes in its constructor, so
 * it reacts to signals only once something has resolved it.
 */
#include "framework/ui/register_screen_manager.h"

#include "engine/assets/asset_store.h"
#include "framework/assets/game_assets.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/ui/auto_cooldown_timer.h"
#include "framework/ui/notification_popup.h"
#include "framework/ui/scene_director.h"
#include "framework/ui/screen_manager.h"
#include "framework/ui/screen_signals.h"

namespace framework {

void RegisterScreenManager(di::ContainerBuilder& builder) {
    builder.Register<SceneDirector>(di::Lifetime::Singleton).AsSelf();
    // The asset library is taken when the scope has one (the application scope does), so views load through it.
    builder
        .Register<ScreenManager>(di::Lifetime::Singleton,
                                 [](di::Scope& scope) {
                                     std::shared_ptr<IGameAssets> assets;
                                     std::shared_ptr<engine::AssetStore> store;
                                     // The results are ignored because both pointers start null
                                     // and null is accepted: without an asset library the manager
                                     // skips the load step, and without a store it adds no
                                     // template to it.
                                     scope.TryResolve(assets);
                                     scope.TryResolve(store);
                                     auto views = scope.Resolve<IViewTemplates>();
                                     // The framework's own popup brings its template along.
                                     if (auto registry = std::dynamic_pointer_cast<ViewTemplateRegistry>(views)) {
                                         // Another IViewTemplates implementation makes the cast
                                         // yield null; it then has to supply this popup's view
                                         // itself, since the back key opens it.
                                         RegisterNotificationPopupTemplate(*registry);
                                     }
                                     return std::make_shared<ScreenManager>(scope.Resolve<SignalBus>(),
                                                                            scope.Resolve<ILogService>(), views,
                                                                            scope.Resolve<UIRuntime>(), assets, store);
                                 })
        .AsImplementedInterfaces();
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
    // Transient gives each resolve its own timer, so two countdowns do not share state.
    builder.Register<AutoCooldownTimer>(di::Lifetime::Transient).AsSelf();
}

} // namespace framework
