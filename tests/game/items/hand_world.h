#pragma once

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "framework/assets/game_assets.h"
#include "framework/di/di_extensions.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"
#include "framework/test_scope.h"
#include "game/items/grabbable_item.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_control.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_world.h"
#include "game/player/unit_interacter.h"
#include "game/progress/local_data/list_achievement_data.h"
#include "game/progress/local_data/list_mini_game_data.h"
#include "game/progress/local_data/list_quest_data.h"
#include "game/progress/local_data/list_weapon_data.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/services/component_locator_service.h"
#include "game/tables/game_mode_blueprint.h"
#include "game/tables/mini_game_blueprint.h"
#include "../player/hand_services.h"
#include "../player/signal_recorder.h"
#include "../world/env_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// The world scene "Env" built in code: its scope (with the saved data, the tables, the world's services and a
// recording outline and notices), a floor, the rat with its cameras and controls, the item templates, and what a
// test adds in `build`. The pool hands out copies injected by that scope.
class HandWorld : public ::testing::Test {
protected:
    virtual void build(engine::Scene&) {}
    // More of the world's services, registered after the hand's.
    virtual void registerServices(framework::di::ContainerBuilder&) {}

    void SetUp() override {
        settings = PlayerRatSettings::Load(engine::Resources(RR_SOURCE_DIR "/resources"));
        ShippedWorld().RegisterTemplates(store);
        engine.scenes().registerScene("Env", [this](engine::Scene& scene) {
            scene.createObject("EnvScope").addComponent<framework::testing::TestScope>(
                [this, &scene](framework::di::ContainerBuilder& b) {
                    framework::testing::registerKernel(b);
                    registerSavedProgress(b, gameData, userData, tutorialData);
                    // For the rat children of a world built from the shipped file.
                    b.Register<RatProgressionService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
                    // And for the tutorial's steps of that file.
                    registerScreenlessTutorial(b, screens, uiRuntime);
                    registerHandServices(b, store, engine::PhysicsSystem::of(engine), notices, outline);
                    registerServices(b);
                    b.RegisterBuildCallback(
                        [&scene](framework::di::Scope& scope) { InjectPlayerWorld(scope, scene); });
                });
            BuildFloor(scene, {40.0f, 0.2f, 40.0f});
            world = BuildPlayerWorld(scene, settings, engine::InputSystem::of(engine));
            build(scene);
        });
        engine.scenes().loadScene("Env");
        engine.step();
        auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
        ASSERT_NE(scope, nullptr);
        bus = scope->Container().Resolve<framework::SignalBus>();
        localData = scope->Container().Resolve<LocalDataHandleService>();
        SuperJoystick::PullMagnitude = 0.0f;
        source = engine::InputSystem::of(engine).addSource(script);
        engine.runFrames(30); // the rat settles and the templates load
    }

    void TearDown() override { framework::DIExtensions::CurrentSceneContext.reset(); }

    // A copy of an item template, spawned by the pool as the spawners do.
    GrabbableItem& spawn(const std::string& key, engine::Vector3 at) {
        auto handle = store.loadAsset<engine::ObjectTemplate>(key);
        store.completeNow(handle);
        engine::GameObject* copy = pool.SpawnWithAutoInject(handle.result()->root(), nullptr, at,
                                                            engine::identityRotation());
        handles.push_back(handle);
        return *copy->getComponent<GrabbableItem>();
    }

    // A static wall across the x axis at z, as high as the rat can see.
    engine::GameObject& wall(engine::Scene& scene, float z) {
        return BuildBox(scene, "Wall", {6.0f, 2.0f, 0.2f}, {0.0f, 0.0f, z}, {0.8f, 0.8f, 0.8f, 1});
    }

    PlayerControl& control() { return *world.control; }
    UnitInteracter& hand() { return *world.interacter; }
    PlayerItemHandler& paws() { return *control().ItemHandler.get(); }
    engine::Vector3 ratPosition() const { return world.rat->transform().position(); }
    void tap(ContextActionType action) { bus->Fire(action); }
    std::int64_t at(double seconds) const {
        return script.framesFed() + static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    }

    std::shared_ptr<GameData> gameData = [] {
        auto d = std::make_shared<GameData>();
        d->Init();
        return d;
    }();
    std::shared_ptr<UserLocalData> userData = std::make_shared<UserLocalData>();
    std::shared_ptr<TutorialData> tutorialData = std::make_shared<TutorialData>();
    std::shared_ptr<RecordingNotices> notices = std::make_shared<RecordingNotices>();
    std::shared_ptr<RecordingOutline> outline = std::make_shared<RecordingOutline>();
    engine::Engine engine;
    engine::AssetStore store{engine};
    std::shared_ptr<NoScreens> screens = std::make_shared<NoScreens>();
    std::shared_ptr<framework::UIRuntime> uiRuntime = uiRuntimeOn(engine);
    framework::ObjectPoolManager pool{
        std::make_shared<framework::GameAssets>(std::shared_ptr<engine::AssetStore>(&store, [](auto*) {}))};
    std::vector<engine::AssetHandle> handles;
    std::shared_ptr<framework::SignalBus> bus;
    std::shared_ptr<LocalDataHandleService> localData;
    PlayerRatSettings settings;
    PlayerWorld world;
    engine::ScriptedInput script;
    engine::Connection source;
};

} // namespace game::testing
