/*
 * Loads and unloads scenes that each carry a dependency scope, steps the engine frame by frame,
 * and checks what the services did and in which order. Services and scene components append short
 * strings such as "init a" to one shared journal, and the tests compare that journal entry by
 * entry. The fixture's constructor makes the application scope and only registers the scene
 * builders, so a scene's scope pointer stays null until a test loads that scene. Env takes the
 * main scope as its parent, so 1.MainScene has to be loaded before it.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/di/di_extensions.h"
#include "framework/di/scene_scope.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace framework {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;
using testing::TestAppScope;
using testing::TestScope;

// One object takes part in every lifecycle pass and logs each call under its name. The journal is
// borrowed and has to outlive the service, because LateDispose still writes to it.
class Service : public IInitializable,
                public ITickable,
                public ILateTickable,
                public IFixedTickable,
                public ILateDisposable {
public:
    Service(Journal* journal, std::string name, bool throws)
        : journal_(journal), name_(std::move(name)), throws_(throws) {}
    void Initialize() override {
        // The throw comes before the journal entry, so a failed service leaves no "init" line
        // although its later ticks are still recorded.
        if (throws_) {
            throw std::runtime_error(name_ + " failed");
        }
        journal_->push_back("init " + name_);
    }
    void Tick() override { journal_->push_back("tick " + name_); }
    void LateTick() override { journal_->push_back("late " + name_); }
    void FixedTick() override { journal_->push_back("fixed " + name_); }
    void LateDispose() override { journal_->push_back("dispose " + name_); }

private:
    Journal* journal_;
    std::string name_;
    bool throws_;
};

// The number has no effect on behaviour. It only makes each instantiation a separate type, so
// several otherwise identical services can be registered side by side.
template <int N>
struct NumberedService : Service {
    using Service::Service;
};

template <int N>
void addService(di::ContainerBuilder& b, Journal* journal, std::string name, bool throws = false) {
    // Captured by copy because the factory can run after addService has returned, when its
    // parameters no longer exist.
    b.Register<NumberedService<N>>(di::Lifetime::Singleton, [=](di::Scope&) {
         return std::make_shared<NumberedService<N>>(journal, name, throws);
     }).AsImplementedInterfaces();
}

class StartRecorder : public engine::Component {
public:
    StartRecorder(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    // The entry's place among the "init" lines shows whether the scope was initialised before the
    // component started.
    void start() override { journal_->push_back("start " + name_); }

private:
    Journal* journal_;
    std::string name_;
};

struct PingSignal {
    int value = 0;
};

// Subscribes through its own scope's bus once initialised.
class Listener : public IInitializable {
public:
    using Dependencies = di::Deps<SignalBus>;
    explicit Listener(std::shared_ptr<SignalBus> bus) : bus_(std::move(bus)) {}
    // Nothing in this class unsubscribes, so when deliveries stop after an unload, the end of the
    // scope must have caused it.
    void Initialize() override { bus_->Subscribe<&Listener::OnPing>(this); }
    void OnPing(const PingSignal& s) { pings.push_back(s.value); }
    std::vector<int> pings;

private:
    std::shared_ptr<SignalBus> bus_;
};

// An application scope kept across loads, a main scene and an additive world scene, each with its own scope.
class SceneScopes : public ::testing::Test {
protected:
    SceneScopes() {
        auto& appObject = engine.createObject("GameLifetimeScope");
        // Scene scopes hold this scope as their parent, so it must survive the non-additive loads
        // the tests make.
        engine.scenes().dontDestroyOnLoad(appObject);
        app = &appObject.addComponent<TestAppScope>([this](di::ContainerBuilder& b) {
            testing::registerKernel(b);
            addService<1>(b, &journal, "app");
        });
        // The builder runs at load time and reads the fixture through this, which is why a test
        // can still set throwInMain after construction.
        engine.scenes().registerScene("1.MainScene", [this](engine::Scene& scene) {
            auto& scopeObject = scene.createObject("MainScope");
            // The recorder is added before the scope component, so finding "init a" ahead of
            // "start prop" cannot be a result of creation order.
            scene.createObject("Prop").addComponent<StartRecorder>(&journal, "prop");
            main = &scopeObject.addComponent<TestScope>(
                [this](di::ContainerBuilder& b) {
                    addService<2>(b, &journal, "a");
                    addService<3>(b, &journal, "b", throwInMain);
                    addService<4>(b, &journal, "c");
                    // The interfaces let the scope initialise the listener, and AsSelf lets the
                    // tests resolve it by its concrete type.
                    b.Register<Listener>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
                },
                app);
        });
        engine.scenes().registerScene("Env", [this](engine::Scene& scene) {
            // The parent pointer is read when Env loads, not when it is registered.
            world = &scene.createObject("WorldScope")
                         .addComponent<TestScope>(
                             [this](di::ContainerBuilder& b) {
                                 addService<5>(b, &journal, "x");
                                 b.Register<Listener>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
                             },
                             main);
        });
        engine.scenes().registerScene("Other", [this](engine::Scene& scene) {
            // This scope registers a kernel of its own directly under the application scope,
            // beside the main scope and not below it.
            other = &scene.createObject("OtherScope").addComponent<TestScope>(testing::registerKernel, app);
        });
    }

    engine::LogCapture logs;
    Journal journal; // before the engine: the scopes' disposal at shutdown still writes to it
    engine::Engine engine;
    bool throwInMain = false;
    // The four scope pointers are borrowed from components that belong to engine objects, so each
    // is usable only while its scene is loaded.
    TestAppScope* app = nullptr;
    TestScope* main = nullptr;
    TestScope* world = nullptr;
    TestScope* other = nullptr;
};

TEST_F(SceneScopes, ServicesInitialiseInRegistrationOrderBeforeTheScenesComponentsStartAndAThrowEndsThatPass) {
    // Must be set before the load, since the value is read while the main scope is being
    // configured.
    throwInMain = true;
    engine.scenes().loadScene("1.MainScene");
    EXPECT_TRUE(journal.empty()); // nothing runs before the first frame after the build

    engine.step(); // 1/60 s: no fixed step yet
    // The throw in b ends the main scope's initialise pass, so c gets no "init" line, yet b and c
    // still tick like the others. Within each pass the application scope comes before the scene
    // scope.
    EXPECT_THAT(journal, ElementsAre("init app", "init a", "start prop", "tick app", "tick a", "tick b", "tick c",
                                     "late app", "late a", "late b", "late c"));
    // The exception ends up in the log and does not escape from step().
    EXPECT_TRUE(logs.contains(engine::LogLevel::Exception, "b failed"));

    journal.clear();
    engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
    engine.step(); // another scope is unaffected; nobody initialises twice
    // Neither b nor c is initialised on this second frame. By now 2/60 s have passed, so one fixed
    // step is due, and it runs ahead of the ticks.
    EXPECT_THAT(journal,
                ElementsAre("init x", "fixed app", "fixed a", "fixed b", "fixed c", "fixed x", "tick app", "tick a",
                            "tick b", "tick c", "tick x", "late app", "late a", "late b", "late c", "late x"));
}

TEST_F(SceneScopes, ScopedRegistrationsOfTheApplicationScopeGiveEachSceneItsOwnInstance) {
    engine.scenes().loadScene("1.MainScene");
    engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
    // No frame is stepped first: the containers can be resolved from as soon as the scenes have
    // loaded.
    auto mainBus = main->Container().Resolve<SignalBus>();
    auto worldBus = world->Container().Resolve<SignalBus>();
    EXPECT_NE(mainBus, worldBus);
    EXPECT_NE(app->Container().Resolve<SignalBus>(), mainBus);
    // Resolving again from the same scope returns the same bus, so the differences above come from
    // the scopes and not from a new instance per call.
    EXPECT_EQ(main->Container().Resolve<SignalBus>(), mainBus);
    EXPECT_NE(main->Container().Resolve<IDependencyContainer>(), world->Container().Resolve<IDependencyContainer>());
}

TEST_F(SceneScopes, UnloadingASceneEndsItsScopeAndCutsOffOnlyItsSubscriptions) {
    engine.scenes().loadScene("1.MainScene");
    engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
    // Both listeners subscribe in Initialize, which needs this frame. A ping fired earlier would
    // reach neither.
    engine.step();
    // Holding both listeners keeps them alive past the unload, so the world listener's pings can
    // still be read and its silence is not due to its destruction.
    auto mainListener = main->Container().Resolve<Listener>();
    auto worldListener = world->Container().Resolve<Listener>();
    auto bus = app->Container().Resolve<SignalBus>();
    // Fired on the application's bus, yet expected at listeners that subscribed on the buses of
    // the scene scopes.
    bus->Fire(PingSignal{1});

    journal.clear();
    ASSERT_TRUE(engine.scenes().unloadScene(*engine.scenes().getSceneByName("Env")));
    EXPECT_THAT(journal, ElementsAre("dispose x"));
    bus->Fire(PingSignal{2});
    EXPECT_THAT(mainListener->pings, ElementsAre(1, 2));
    EXPECT_THAT(worldListener->pings, ElementsAre(1));

    journal.clear();
    engine.step(); // the ended scope is no longer driven
    EXPECT_THAT(journal, ElementsAre("fixed app", "fixed a", "fixed b", "fixed c", "tick app", "tick a", "tick b",
                                     "tick c", "late app", "late a", "late b", "late c"));
}

TEST_F(SceneScopes, TheMainScenesContainerStaysCurrentWhileTheWorldSceneIsLoaded) {
    engine.scenes().loadScene("1.MainScene");
    engine.scenes().loadScene("Env", engine::LoadSceneMode::Additive);
    const auto mainContainer = main->Container().Resolve<IDependencyContainer>();
    EXPECT_EQ(DIExtensions::GetCurrentContainer(), mainContainer);
    // The context argument does not change the answer: both overloads give the main scope's
    // container although Env was loaded later.
    EXPECT_EQ(DIExtensions::GetCurrentContainer(*this), mainContainer);
    EXPECT_EQ(&DIExtensions::GetCurrentObjectResolver(*this), &main->Container());

    // This load is not additive, so from here on the test uses only the new scene's scope.
    engine.scenes().loadScene("Other");
    EXPECT_EQ(DIExtensions::GetCurrentContainer(), other->Container().Resolve<IDependencyContainer>());
}

TEST_F(SceneScopes, TheApplicationScopeIsNeverTakenForTheCurrentScenesScope) {
    // The application scope already exists here, but the lookup throws instead of returning it.
    EXPECT_THROW(DIExtensions::GetCurrentContainer(engine), std::logic_error);
    engine.scenes().loadScene("1.MainScene");
    EXPECT_EQ(DIExtensions::GetCurrentContainer(engine), main->Container().Resolve<IDependencyContainer>());
}

// Builds a scope and a scene object from inside a frame's update.
class Spawner : public engine::Component {
public:
    std::function<void()> spawn;

protected:
    void update() override { std::exchange(spawn, nullptr)(); }
};

TEST_F(SceneScopes, AScopeBuiltDuringAFrameInitialisesOnTheNextFrameBeforeObjectsMadeWithItStart) {
    // Lets the application scope initialise first, so that "init app" falls before "spawn" and
    // outside the compared part.
    engine.step();
    auto& spawner = engine.createObject("Spawner").addComponent<Spawner>();
    spawner.spawn = [this] {
        journal.push_back("spawn");
        engine.createObject("LateScope")
            .addComponent<TestScope>([this](di::ContainerBuilder& b) { addService<6>(b, &journal, "late"); }, app);
        engine.createObject("LateProp").addComponent<StartRecorder>(&journal, "late prop");
    };
    engine.step();
    engine.step();
    const auto spawned = std::find(journal.begin(), journal.end(), "spawn");
    // Without the "spawn" entry, the range copied below would be empty and the failure harder to
    // read.
    ASSERT_NE(spawned, journal.end());
    const std::vector<std::string> after(spawned, journal.end());
    // The rest of the spawning frame ticks only the scopes already started.
    EXPECT_THAT(after, ElementsAre("spawn", "tick app", "late app", "init late", "start late prop", "fixed app",
                                   "fixed late", "tick app", "tick late", "late app", "late late"));
}

// Uses no fixture, so here not even an application scope exists.
TEST(SceneScopeLookup, WithNoSceneScopeLoadedTheCurrentContainerFails) {
    engine::Engine engine;
    EXPECT_THROW(DIExtensions::GetCurrentContainer(engine), std::logic_error);
}

} // namespace
} // namespace framework
