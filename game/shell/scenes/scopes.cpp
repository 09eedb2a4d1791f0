/*
 * Fills the dependency containers of the application scope and of three scene scopes. Configure
 * mainly records instances, services and callbacks on the builder; factories and build callbacks
 * run later with a Scope, so what they capture must still be usable then. The application scope
 * hands over objects from GameSettings and calls the framework and template installers, while the
 * scene scopes add the services of their own scene. Line order is part of the behaviour, because
 * services are initialised in registration order and a later registration of a type is the one
 * resolved.
 */
#include "game/shell/scenes/scopes.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/di/container_extensions.h"
#include "framework/di/keelwork.h"
#include "framework/di/mvp.h"
#include "framework/tables/blueprint_registration.h"
#include "framework/ui/screen_signals.h"
#include "engine/physics/physics_system.h"
#include "game/items/item_outline_highlight.h"
#include "game/items/raycast_service.h"
#include "game/player/player_world.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/audio_controller_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/local_day_service.h"
#include "game/progress/quest_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/minigames/mini_game_service.h"
#include "game/progress/service_trace.h"
#include "game/shell/ads/ad_services.h"
#include "game/shell/internet/internet_checking_service.h"
#include "game/shell/loading/loading_screen.h"
#include "game/shell/local_data_family.h"
#include "game/shell/scenes/event_system.h"
#include "game/shell/scenes/game_settings.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/services/lock_input_service.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/services/user_input_system.h"
#include "game/shell/state/game_state_machine.h"
#include "game/tables/game_blueprints.h"
#include "game/ui/game_popups.h"
#include "game/ui/gameplay/small_screens.h"
#include "game/ui/notice/screen_notice_popups.h"
#include "game/world/cutscene_services.h"
#include "game/world/gameplay_tracking_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/world/outline_mesh_service.h"
#include "sdk/bridge/ad_bridge.h"
#include "template/register_pelmora.h"

namespace game {

using framework::di::Lifetime;

namespace {

// The event-system component made from its built-in template under the scope's object, when first resolved.
void RegisterEventSystem(framework::di::ContainerBuilder& builder, engine::AssetStore& assets,
                         engine::Transform& parent) {
    // A missing template stops the configuration here instead of failing at the first resolve. The
    // store is only asked whether the name exists: the factory below builds the object in code.
    if (!assets.contains("EventSystem")) {
        throw std::runtime_error(std::string("EventSystem") + " not found");
    }
    // Weak, because the factory may run long after this function returns; a parent destroyed by
    // then gives a ResolveError instead of a dangling pointer.
    engine::Weak<engine::GameObject> root(&parent.gameObject());
    builder
        .Register<EventSystem>(Lifetime::Singleton,
                               [root](framework::di::Scope&) {
                                   if (!root) {
                                       throw framework::di::ResolveError("The parent object of EventSystem is gone");
                                   }
                                   auto& object = root->engine().createObject("EventSystem", root.get());
                                   auto& system = object.addComponent<EventSystem>();
                                   // The aliasing constructor with an empty owner gives a pointer
                                   // that owns nothing: its use count is 0 and dropping the last
                                   // copy deletes nothing. The component belongs to its game
                                   // object, so the container must not free it, and holders must
                                   // not use it once that object is destroyed.
                                   return std::shared_ptr<EventSystem>(std::shared_ptr<void>(), &system);
                               })
        .AsSelf();
    framework::ContainerExtensions::AutoResolve<EventSystem>(builder);
}

} // namespace

// The settings must be complete by now, and their asset store must not be null, as it is
// dereferenced for the event system. An explicit template argument, as for PreferenceStore,
// publishes an instance under that type; AsSelf publishes it under its own.
void GameLifetimeScope::Configure(framework::di::ContainerBuilder& builder) {
    builder.RegisterInstance<engine::PreferenceStore>(settings_->store);
    builder.RegisterInstance(settings_->resources).AsSelf();
    builder.RegisterInstance(settings_->dataFolder).AsSelf();
    builder.RegisterInstance<framework::IViewTemplates>(settings_->views);
    builder.RegisterInstance(settings_->runtime).AsSelf();
    builder.RegisterInstance(settings_->device).AsSelf();
    builder.RegisterInstance(settings_->internet).AsSelf();
    builder.RegisterInstance<apptemplate::IHapticsLibrary>(settings_->haptics);
    builder.RegisterInstance(settings_->reviews).AsSelf();

    // The keelwork registers the screen manager before its other services (the UI action queue, then audio): the
    // scope initialises its services in registration order.
    framework::RegisterKeelwork(builder, gameObject().transform(), framework::BlueprintFamilyOf<GameBlueprints>());
    // After the framework's own (empty) store, so that the store holding the game's catalogue is the one resolved.
    builder.RegisterInstance(settings_->assets).AsSelf();
    RegisterEventSystem(builder, *settings_->assets, gameObject().transform());
    apptemplate::RegisterPelmora<LocalDataFamily>(builder, gameObject().transform());
    // The template's input lock needs the game's event system, so it joins here rather than in the template.
    builder.Register<LockInputService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
}

// The presenter is made in a build callback because it needs a finished scope to supply its
// dependencies. It is not registered: the scope instantiates it and the signal carries the
// pointer, so the receiver has to keep it for as long as the screen is needed.
void LoadingSceneScope::Configure(framework::di::ContainerBuilder& builder) {
    builder.RegisterBuildCallback([](framework::di::Scope& scope) {
        auto presenter = scope.Instantiate<LoadingScreenPresenter>();
        scope.Resolve<framework::SignalBus>()->Fire(framework::ManualInitScreenSignal{presenter, false});
    });
    engine::log::info("AdBridge: " + sdk::AdBridge::Instant().gameObject().name());
}

// Each service registered directly here is a singleton, so its consumers share one instance. Those
// without AsSelf are asked for by interface; those with it can also be asked for by their concrete
// class.
void MainSceneInstaller::Configure(framework::di::ContainerBuilder& builder) {
    builder.Register<UserInputSystem>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<ComponentLocatorService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<AdServices>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<framework::MvpFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<UIService>(Lifetime::Singleton).AsImplementedInterfaces();
    // The notice popups' opener comes first: the achievement and quest services below open notices.
    builder.Register<ScreenNoticePopups>(Lifetime::Singleton).AsImplementedInterfaces();
    // The heads-up display's popups that other parts of the game bring.
    builder.Register<GameplayPopups>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<LocalDataHandleService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<OutlineMeshMeshServices>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<AchievementHandleService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<LocalDayService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<RatProgressionService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<InternetCheckingService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<AudioControllerService>(Lifetime::Singleton).AsImplementedInterfaces();
    // Whatever this installer registers takes its place in the initialisation order here, after
    // the audio controller and before the cut-scene and quest services.
    GameStateMachineInstall::Install(builder);
    builder.Register<CutsceneServices>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<QuestService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
}

// The factory and the build callback capture this installer, so it must still exist when they run;
// they use its game object to reach the engine and the scene.
void EnvSceneInstaller::Configure(framework::di::ContainerBuilder& builder) {
    builder.Register<GameplayTrackingService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder
        .Register<RaycastService>(Lifetime::Singleton,
                                  [this](framework::di::Scope&) {
                                      // Built by hand because the physics system comes from the
                                      // engine rather than from the container.
                                      return std::make_shared<RaycastService>(
                                          engine::PhysicsSystem::of(gameObject().engine()));
                                  })
        .AsImplementedInterfaces();
    // The scanner's item highlight, drawn by the main scope's outline service.
    builder.Register<OutlineItemHighlight>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<MiniGameService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<TutorialService>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    // The world's own objects (the rat, its cameras and controls) take their bus and services from this scope.
    builder.RegisterBuildCallback(
        [this](framework::di::Scope& scope) { InjectPlayerWorld(scope, gameObject().scene()); });
}

} // namespace game
