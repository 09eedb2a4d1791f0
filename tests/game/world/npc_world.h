/*
 * Loads the scene "Env" on an engine of its own and gives tests the handles to drive it frame by
 * frame. SetUp registers the templates and the scene's builder before loading; the first step runs
 * that builder, which fills `world`, and everything after it (the scope, the bus, the rat's
 * position) depends on that. The services registered for the scene share the fixture's recorders
 * and data, so a test can read what the game code did. Time moves only when a test steps the
 * engine, in coarse frames inside the waiting helpers and in fine ones elsewhere.
 */
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "framework/assets/game_assets.h"
#include "framework/di/di_extensions.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"
#include "framework/test_scope.h"
#include "game/items/feeddable_item.h"
#include "game/npc/customer/customer_behaviour_controller.h"
#include "game/npc/customer/customer_behaviours.h"
#include "game/npc/customer/customer_reactions.h"
#include "game/player/input/super_joystick.h"
#include "game/player/player_control.h"
#include "game/player/player_world.h"
#include "game/progress/rat_progression_service.h"
#include "game/world/env_fixture.h"
#include "game/world/restaurant_manager.h"
#include "../player/hand_services.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// The shipped world "Env" as the game loads it: its scene scope (the saved data, the shipped tables, the world's
// services, recorded notices and user interface), the world file's objects, the item templates and the rat with
// its cameras and controls. The restaurant fills itself with customers from its first frames.
class NpcWorld : public ::testing::Test, protected FirstStartProgress {
protected:
    void SetUp() override {
        // Read before the load because the scene's builder below hands the settings to
        // BuildPlayerWorld.
        settings = PlayerRatSettings::Load(engine::Resources(RR_SOURCE_DIR "/resources"));
        ShippedWorld().RegisterTemplates(store);
        // The builder runs during the load, not here. It captures the fixture by pointer and
        // writes `world`, so whatever it reads must be ready before loadScene.
        engine.scenes().registerScene("Env", [this](engine::Scene& scene) {
            scene.createObject("EnvScope").addComponent<framework::testing::TestScope>(
                [this, &scene](framework::di::ContainerBuilder& b) { Register(b, scene); });
            ShippedWorld().Build(scene);
            world = BuildPlayerWorld(scene, settings, engine::InputSystem::of(engine));
        });
        engine.scenes().loadScene("Env");
        engine.step();
        env = &world.rat->scene();
        // The scope is looked up through the rat, as game code would find it. A failed assertion
        // here ends SetUp and the test body is skipped, so no test runs with an empty bus.
        auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
        ASSERT_NE(scope, nullptr);
        bus = scope->Container().Resolve<framework::SignalBus>();
        // A static value outlives the fixture, so a pull left by an earlier test would otherwise
        // carry over into this one.
        SuperJoystick::PullMagnitude = 0.0f;
        source = engine::InputSystem::of(engine).addSource(script);
        // As the game places it: in the rat house, out of the customers' sight.
        world.rat->transform().setPosition(object("RatSpawnPoint").transform().position());
        engine.runFrames(30); // the templates load, the restaurant's first customers walk in
    }

    // The scene context is static too. It is dropped here, while the engine and the scene still
    // exist, since the members are destroyed only after TearDown.
    void TearDown() override { framework::DIExtensions::CurrentSceneContext.reset(); }

    // Called with the scope's builder while the scene is set up. Objects that tests inspect or
    // change go in as shared instances of the fixture's members; the lists created in place start
    // empty and stay out of a test's direct reach.
    void Register(framework::di::ContainerBuilder& b, engine::Scene& scene) {
        framework::testing::registerKernel(b);
        b.RegisterInstance(gameData).AsSelf();
        b.RegisterInstance(user).AsSelf();
        b.RegisterInstance(tutorial).AsSelf();
        b.RegisterInstance(std::make_shared<ListAchievementData>()).AsSelf();
        b.RegisterInstance(std::make_shared<ListMiniGameData>()).AsSelf();
        b.RegisterInstance(std::make_shared<ListWeaponData>()).AsSelf();
        b.RegisterInstance(quests).AsSelf();
        b.RegisterInstance(Shipped<GameModeBlueprint>()).AsSelf();
        b.RegisterInstance(Shipped<MiniGameBlueprint>()).AsSelf();
        b.RegisterInstance(Shipped<SpecialReactionBlueprint>()).AsSelf();
        b.Register<LocalDataHandleService>(framework::di::Lifetime::Singleton).AsSelf();
        b.Register<RatProgressionService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
        b.Register<ComponentLocatorService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
        b.RegisterInstance<IUIService>(ui);
        // The machine gets an empty list of states. The factory runs on resolving, so the signal
        // bus has to be registered by then, not before this line.
        b.Register<GameStateMachine>(framework::di::Lifetime::Singleton, [](framework::di::Scope& s) {
             return std::make_shared<GameStateMachine>(apptemplate::StateList{}, s.Resolve<framework::SignalBus>(),
                                                       nullptr);
         }).AsSelf();
        registerHandServices(b, store, engine::PhysicsSystem::of(engine), notices, outline);
        b.RegisterInstance(Shipped<QuestBlueprint>()).AsSelf();
        // The tutorial's steps of the shipped file.
        registerScreenlessTutorial(b, screens, uiRuntime);
        // Injection waits for the finished scope, because the player's components need services
        // from it. The scene is captured by reference and must still exist when the callback runs.
        b.RegisterBuildCallback([&scene](framework::di::Scope& scope) { InjectPlayerWorld(scope, scene); });
    }

    // Throws with the path instead of returning null, so a renamed object in the world file fails
    // the test by name. Usable only once SetUp has set `env`.
    engine::GameObject& object(const std::string& path) const {
        engine::GameObject* found = env->find(path);
        if (!found) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    RestaurantManager& restaurant() const { return *object("Restaurant").getComponent<RestaurantManager>(); }
    CustomerSitPos& seats() const { return *object("DiningRoom/Seats").getComponent<CustomerSitPos>(); }
    // The regular customers present, in the restaurant's order.
    std::vector<CustomerBehaviourController*> regulars() const {
        // Empty entries are passed over, so the size counts customers and not slots. The vector is
        // a snapshot: it doesn't follow later arrivals or departures, which lets tests compare
        // before and after.
        std::vector<CustomerBehaviourController*> out;
        for (const auto& entry : *restaurant().customers) {
            if (entry) {
                out.push_back(entry.get());
            }
        }
        return out;
    }
    // A behaviour is an object of its own, so the state is told by the component on the current
    // one. A customer with no current behaviour is in none.
    template <typename B>
    static bool in(const CustomerBehaviourController& customer) {
        const engine::GameObject* current = customer.CurrentBehaviour();
        return current && current->getComponent<B>();
    }
    // Steps in frames of a quarter second until `done` holds or `seconds` of game time pass.
    template <typename F>
    bool waitFor(double seconds, F done) {
        // The condition is tested before each step, so one that already holds costs no time, and
        // again at the end, so one met on the last step still counts. With 60 seconds there are at
        // most 60 / 0.25 = 240 steps. It is called repeatedly and shouldn't change anything.
        engine.setFrameDelta(0.25);
        for (double t = 0.0; t < seconds && !done(); t += 0.25) {
            engine.step();
        }
        // Back to fine frames, since the short waits that tests make next, such as 0.3 s, need
        // more precision than a quarter second.
        engine.setFrameDelta(1.0 / 60.0);
        return done();
    }
    void wait(double s) {
        engine.setFrameDelta(0.25);
        engine.runSeconds(s);
        engine.setFrameDelta(1.0 / 60.0);
    }
    void moveRat(engine::Vector3 to) {
        world.rat->transform().setPosition(to);
        engine.runFrames(2);
    }

    engine::LogCapture log;
    std::shared_ptr<ListQuestData> quests = std::make_shared<ListQuestData>();
    std::shared_ptr<RecordingNotices> notices = std::make_shared<RecordingNotices>();
    std::shared_ptr<RecordingOutline> outline = std::make_shared<RecordingOutline>();
    std::shared_ptr<RecordingUIService> ui = std::make_shared<RecordingUIService>();
    // The members below take this engine by reference. Declaration order builds it before them and
    // destroys it after them, so keep it above them; the log stands higher still and hears the
    // engine start and stop.
    engine::Engine engine;
    engine::Scheduler::Scope ambient{engine.scheduler()};
    engine::AssetStore store{engine};
    std::shared_ptr<NoScreens> screens = std::make_shared<NoScreens>();
    std::shared_ptr<framework::UIRuntime> uiRuntime = uiRuntimeOn(engine);
    // The store is a member, not a heap object, so the shared pointer gets a deleter that does
    // nothing; the usual one would delete it a second time.
    framework::ObjectPoolManager pool{
        std::make_shared<framework::GameAssets>(std::shared_ptr<engine::AssetStore>(&store, [](auto*) {}))};
    std::shared_ptr<framework::SignalBus> bus;
    PlayerRatSettings settings;
    PlayerWorld world;
    engine::ScriptedInput script;
    engine::Connection source;
    engine::Scene* env = nullptr;
};

} // namespace game::testing
