/*
 * Checks which scope injects a component, judged by the scene its object lives in: objects laid
 * out in Env and copies spawned there get the world scope, and copies placed under a main scene
 * object get the main scope. The fixture loads the main scene and steps one frame, then each test
 * adds Env through loadWorld, which also stores that world's bus for comparison. Spawned copies
 * come from an inactive template through the object pool. Pings fired on the application's bus
 * show whether a component is still subscribed, before and after the world unloads.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/assets/game_assets.h"
#include "framework/di/di_extensions.h"
#include "framework/di/injectable_component.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace framework {
namespace {

using testing::TestAppScope;
using testing::TestScope;

// Registered only in the world scope.
struct RaycastStandIn {
    int id = 7;
};

struct PingSignal {
    int value = 0;
};

// A world component as the game writes them: injected, subscribes when it starts, never unsubscribes.
class Sniffer : public InjectableComponent<Sniffer, engine::CloneableComponent<Sniffer>> {
public:
    void Inject(std::shared_ptr<SignalBus> bus) { signalBus = std::move(bus); }
    void OnPing(const PingSignal& s) { pings->push_back(s.value); }

    std::shared_ptr<SignalBus> signalBus;
    // Shared so that a test can keep the list and read it after the component is gone.
    std::shared_ptr<std::vector<int>> pings = std::make_shared<std::vector<int>>();
    bool startedInjected = false;

protected:
    void start() override {
        // Recorded at the moment of starting, because a bus seen later would not prove that
        // injection came first.
        startedInjected = signalBus != nullptr;
        if (signalBus) {
            signalBus->Subscribe<&Sniffer::OnPing>(this);
        }
    }
};

// Needs a service that only the world scope registers, so a filled raycast shows that the world
// scope did the injection.
class Raycaster : public InjectableComponent<Raycaster, engine::CloneableComponent<Raycaster>> {
public:
    void Inject(std::shared_ptr<RaycastStandIn> service) { raycast = std::move(service); }
    std::shared_ptr<RaycastStandIn> raycast;
};

// An application scope kept across loads, "1.MainScene" with its scope and the additive "Env" with the world
// scope; "Env" holds a sniffer placed before its scope object, as the world layout places its props.
class WorldInjection : public ::testing::Test {
protected:
    WorldInjection() {
        auto& appObject = engine.createObject("GameLifetimeScope");
        engine.scenes().dontDestroyOnLoad(appObject);
        app = &appObject.addComponent<TestAppScope>(testing::registerKernel);
        engine.scenes().registerScene("1.MainScene", [this](engine::Scene& scene) {
            scene.createObject("Canvas");
            main = &scene.createObject("MainSceneInstaller").addComponent<TestScope>([](di::ContainerBuilder&) {}, app);
        });
        engine.scenes().registerScene("Env", [this](engine::Scene& scene) {
            auto& prop = scene.createObject("Restaurant");
            auto& hidden = scene.engine().createObject("Kitchen", &prop);
            // Switched off before the sniffer is added, so this one is injected but does not
            // start. It covers injection of inactive children.
            hidden.setActive(false);
            hidden.addComponent<Sniffer>();
            placed = &prop.addComponent<Sniffer>();
            world =
                &scene.createObject("EnvSceneInstaller")
                     .addComponent<TestScope>(
                         [](di::ContainerBuilder& b) { b.RegisterInstance(std::make_shared<RaycastStandIn>()); }, main);
        });
        // The main scope is loaded and has run a frame before any test begins, so Env always finds
        // a parent.
        engine.scenes().loadScene("1.MainScene");
        engine.step();

        templateObject = &engine.createObject("CustomerTemplate");
        // Deactivated before its components are added, so the template itself does not start and
        // subscribe. The spawn test therefore activates its copy explicitly.
        templateObject->setActive(false);
        templateObject->addComponent<Sniffer>();
        templateObject->addComponent<Raycaster>();
        engine.scenes().dontDestroyOnLoad(*templateObject);
    }
    // The context is static and outlives the fixture. It is cleared here, before the engine member
    // is destroyed, so that the next test does not find this one's scene.
    ~WorldInjection() override { DIExtensions::CurrentSceneContext.reset(); }

    // Every load builds a new world scope with a new bus, so worldBus has to be fetched again each
    // time. It also keeps the previous bus alive through an unload, so a missing ping is not
    // explained by a destroyed bus.
    void loadWorld() {
        engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
        worldBus = world->Container().Resolve<SignalBus>();
    }
    // A failed ASSERT returns only from this helper. The calling test carries on.
    void unloadWorld() { ASSERT_TRUE(engine.scenes().unloadScene(*engine.scenes().getSceneByName("Env"))); }

    engine::Engine engine;
    engine::AssetStore store{engine};
    // The deleter does nothing because the fixture owns the store. The pool is declared after the
    // store and the engine, so it is destroyed before both.
    ObjectPoolManager pool{std::make_shared<GameAssets>(std::shared_ptr<engine::AssetStore>(&store, [](auto*) {}))};
    TestAppScope* app = nullptr;
    TestScope* main = nullptr;
    TestScope* world = nullptr;
    Sniffer* placed = nullptr;
    engine::GameObject* templateObject = nullptr;
    std::shared_ptr<SignalBus> worldBus;
};

TEST_F(WorldInjection, TheWorldScopeInjectsItsOwnScenesObjectsBeforeTheyStart) {
    loadWorld();
    engine::GameObject& restaurant = *engine.scenes().getSceneByName("Env")->find("Restaurant");
    // Passing true includes inactive objects, which brings in the sniffer on Kitchen. No frame has
    // run yet, so injection must have happened during the load.
    for (Sniffer* sniffer : restaurant.getComponentsInChildren<Sniffer>(true)) {
        EXPECT_EQ(sniffer->signalBus, worldBus);
    }
    engine.step();
    EXPECT_TRUE(placed->startedInjected);
    EXPECT_EQ(DIExtensions::GetCurrentContainer(), main->Container().Resolve<IDependencyContainer>())
        << "presenters are still made in the main scope";
}

enum class Placement { NoParent, UnderAWorldObject };

struct SpawnCase {
    const char* name;
    Placement placement;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }
};

class WorldSpawn : public WorldInjection, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(WorldSpawn, ACopySpawnedIntoTheWorldUsesTheWorldScopeAndGoesDeafWhenTheWorldUnloads) {
    loadWorld();
    engine::GameObject* parent = nullptr;
    if (GetParam().placement == Placement::UnderAWorldObject) {
        parent = engine.scenes().getSceneByName("Env")->find("Restaurant");
    }
    engine::GameObject* copy = pool.SpawnWithAutoInject(templateObject, parent, {1, 0, 0}, engine::identityRotation());
    ASSERT_NE(copy, nullptr);
    copy->setActive(true);
    // Holds for both placements: even without a parent the copy lands in Env, although the main
    // scope stays the current one.
    EXPECT_EQ(&copy->scene(), engine.scenes().getSceneByName("Env"));
    ASSERT_NE(copy->getComponent<Raycaster>()->raycast, nullptr) << "a world-only service resolves";
    EXPECT_EQ(copy->getComponent<Raycaster>()->raycast->id, 7);
    Sniffer& sniffer = *copy->getComponent<Sniffer>();
    EXPECT_EQ(sniffer.signalBus, worldBus);
    // Keeps the list readable after the copy is destroyed with the world.
    const auto pings = sniffer.pings;
    // The copy subscribes in start(), so a frame has to pass before the first ping.
    engine.step();

    auto appBus = app->Container().Resolve<SignalBus>();
    appBus->Fire(PingSignal{1});
    // The copy is back in the pool when the world unloads, which lets the count below show that
    // pooled copies are dropped too.
    pool.RecycleAll();
    unloadWorld();
    appBus->Fire(PingSignal{2});
    EXPECT_EQ(*pings, std::vector<int>{1});
    EXPECT_EQ(pool.CountPooled(templateObject), 0) << "the world's pool went with the world";

    // The next visit makes a fresh copy, wired to the new world scope.
    loadWorld();
    // The old pointer only tells which placement is being tested. The object itself went with the
    // first world and must be looked up again.
    if (parent) {
        parent = engine.scenes().getSceneByName("Env")->find("Restaurant");
    }
    engine::GameObject* next = pool.SpawnWithAutoInject(templateObject, parent, {0, 0, 0}, engine::identityRotation());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getComponent<Sniffer>()->signalBus, worldBus);
}

// The generator turns each case's name into a test name suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Placements, WorldSpawn,
                         ::testing::Values(SpawnCase{"NoParent", Placement::NoParent},
                                           SpawnCase{"UnderAWorldObject", Placement::UnderAWorldObject}),
                         [](const auto& info) { return std::string(info.param.name); });

// The world is loaded as well, so the parent's scene decides the scope and not the latest load.
// The template has no Raycaster, because the main scope does not register its service.
TEST_F(WorldInjection, ACopyPlacedUnderAMainSceneObjectIsInjectedByTheMainScope) {
    loadWorld();
    engine::GameObject& sign = engine.createObject("SignTemplate");
    sign.addComponent<Sniffer>();
    engine::GameObject* canvas = engine.scenes().getSceneByName("1.MainScene")->find("Canvas");
    engine::GameObject* copy = pool.SpawnWithAutoInject(&sign, canvas, {0, 0, 0}, engine::identityRotation());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Sniffer>()->signalBus, main->Container().Resolve<SignalBus>());
}

} // namespace
} // namespace framework
