#pragma once

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "framework/app/log_service.h"
#include "framework/assets/game_assets.h"
#include "framework/di/injectable_component.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/scope_helpers.h"
#include "game/analytics_recorder.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/quest_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/state/game_state_machine.h"
#include "game/tables/special_reaction_blueprint.h"
#include "game/tutorial/tutorial_service.h"
#include "game/world/no_screens.h"
#include "game/world/world_layout.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace game::testing {

// A shipped table that lives for the whole run, so rows can be held by reference.
template <typename Table>
const Table& ShippedTable() {
    static const std::shared_ptr<Table> table = Shipped<Table>();
    return *table;
}

// The shipped world file, read once.
inline const WorldLayout& ShippedWorld() {
    static const WorldLayout layout = [] {
        const auto text = engine::Resources(RR_SOURCE_DIR "/resources").loadText("World/Env");
        if (!text) {
            throw std::runtime_error("resources/World/Env.json is missing");
        }
        return WorldLayout::Parse(*text, "World/Env");
    }();
    return layout;
}

// Counts the hides and shows of the user interface (teleports hide it while they run).
class RecordingUIService : public IUIService {
public:
    void HideAllUICache() override { ++hides; }
    void ShowCachedUI() override { ++shows; }
    void HideAllUINotBlockRaycast() override { ++hides; }
    void ShowCachedUINotBlockRaycast() override { ++shows; }
    int hides = 0;
    int shows = 0;
};

// A first start's saved progress: the game document with its first-run values, fresh user and tutorial documents.
struct FirstStartProgress {
    std::shared_ptr<GameData> gameData = [] {
        auto d = std::make_shared<GameData>();
        d->Init();
        return d;
    }();
    std::shared_ptr<UserLocalData> user = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorial = std::make_shared<TutorialData>();
};

// The world "Env" built from the shipped file into an engine, its components filled from a scope holding what the
// world scope would give them: the bus, the saved progress and its facade, the shipped tables, the progression,
// achievement and quest services, recorded notices, the asset store and the object pool.
class EnvWorld : public ::testing::Test, protected FirstStartProgress {
protected:
    void SetUp() override {
        store = std::make_shared<engine::AssetStore>(engine);
        ShippedWorld().RegisterTemplates(*store);
        scope = framework::di::Scope::CreateRoot([this](framework::di::ContainerBuilder& b) {
            framework::testing::registerKernel(b);
            b.RegisterInstance(gameData).AsSelf();
            b.RegisterInstance(user).AsSelf();
            b.RegisterInstance(tutorial).AsSelf();
            b.RegisterInstance(std::make_shared<ListAchievementData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListMiniGameData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListWeaponData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListQuestData>()).AsSelf();
            b.RegisterInstance(Shipped<GameModeBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<MiniGameBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<FoodBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<RatChildBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<DecorBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<DoorBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<WallBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<QuestBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<AchievementBlueprint>()).AsSelf();
            b.RegisterInstance<INoticePopups>(popups);
            b.RegisterInstance(store).AsSelf();
            b.Register<framework::GameAssets>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<LocalDataHandleService>(framework::di::Lifetime::Singleton).AsSelf();
            b.Register<RatProgressionService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<AchievementHandleService>(framework::di::Lifetime::Singleton).AsSelf();
            b.Register<QuestService>(framework::di::Lifetime::Singleton).AsSelf();
            registerScreenlessTutorial(b, screens, uiRuntime);
            b.Register<ComponentLocatorService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
            // The characters' needs: the special reactions and a game flow without states (a kill changes
            // nothing here; the whole game's tests follow the death road).
            b.RegisterInstance(Shipped<SpecialReactionBlueprint>()).AsSelf();
            b.Register<GameStateMachine>(framework::di::Lifetime::Singleton, [](framework::di::Scope& s) {
                return std::make_shared<GameStateMachine>(apptemplate::StateList{},
                                                          s.Resolve<framework::SignalBus>(),
                                                          std::make_shared<framework::LogService>());
            }).AsSelf();
            b.RegisterInstance<IUIService>(ui);
        });
        bus = scope->Resolve<framework::SignalBus>();
        localData = scope->Resolve<LocalDataHandleService>();
        pool = std::make_shared<framework::ObjectPoolManager>(scope->Resolve<framework::IGameAssets>());
        BeforeLoad();
        engine.scenes().registerScene("Env", [](engine::Scene& scene) { ShippedWorld().Build(scene); });
        env = engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
        ASSERT_NE(env, nullptr);
        for (std::size_t i = 0; i < env->rootCount(); ++i) {
            framework::di::InjectSceneObject(*scope, env->root(i));
        }
        engine.runFrames(3); // components start; the rooms' volumes take in what stands in them
    }

    // Runs before the world is built: set saved progress here.
    virtual void BeforeLoad() {}

    engine::GameObject& object(const std::string& path) const {
        engine::GameObject* found = env->find(path);
        if (!found) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    template <typename T>
    T& component(const std::string& path) const {
        T* found = object(path).getComponent<T>();
        if (!found) {
            throw std::runtime_error("no component on " + path);
        }
        return *found;
    }

    void seconds(double s) { engine.runSeconds(s); }
    // Long waits in frames of a quarter second: the timers under test count game seconds, not frames (the
    // physics steps a frame cannot fit are dropped, which these waits do not mind).
    void wait(double s) {
        engine.setFrameDelta(0.25);
        engine.runSeconds(s);
        engine.setFrameDelta(1.0 / 60.0);
    }

    engine::LogCapture log;
    AnalyticsRecorder analytics;
    std::shared_ptr<NoScreens> screens = std::make_shared<NoScreens>();
    std::shared_ptr<framework::UIRuntime> uiRuntime = uiRuntimeOn(engine);
    std::shared_ptr<FakeNoticePopups> popups = std::make_shared<FakeNoticePopups>();
    std::shared_ptr<RecordingUIService> ui = std::make_shared<RecordingUIService>();
    // Destroyed after the engine, so the world's components leave the bus before the bus goes.
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<engine::AssetStore> store;
    std::shared_ptr<framework::ObjectPoolManager> pool;
    engine::Engine engine;
    engine::Scheduler::Scope ambient{engine.scheduler()};
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<LocalDataHandleService> localData;
    engine::Scene* env = nullptr;
};

} // namespace game::testing
