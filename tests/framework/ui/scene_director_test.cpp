/*
 * Runs the scene director against a real engine and asset store and checks three things for each
 * kind of switch: the start and finish signals, the static current scene name, and which scenes
 * end up loaded. The fixture subscribes to both signals and turns them into short strings, so a
 * test can compare the whole sequence at once. Loads are coroutines that move on as frames are
 * stepped, which is why the tests pass their tasks to a helper that steps the engine until they
 * end.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "framework/assets/game_assets.h"
#include "framework/signals/signal_bus_registration.h"
#include "framework/ui/scene_director.h"
#include "framework/ui/screen_signals.h"
#include "tests/framework/scope_helpers.h"

#include <gtest/gtest.h>

namespace framework::testing {
namespace {

// Scenes "Home", "Shop" and "Env" in the asset store, loaded through the real asset library; a build scene
// "Splash" for the engine's own loader. Every signal is written down as "start|finish current>target>active".
class SceneDirectorTest : public ::testing::Test {
protected:
    SceneDirectorTest() {
        // The name is static and outlives a test, so it is cleared here and again at the end. A
        // leftover "Shop" would turn the first expected line from "start >Home>Home" into "start
        // Shop>Home>Home".
        SceneDirector::CurrentSceneName.clear();
        for (const char* name : {"Home", "Shop", "Env"}) {
            // The builder runs later, when the scene loads, so it copies the pointer to the name;
            // the names are string literals and stay valid after the loop.
            store->addScene(name, [name](engine::Scene& s) { s.createObject(std::string(name) + "Root"); });
        }
        engine.scenes().registerScene("Splash", [](engine::Scene& s) { s.createObject("SplashRoot"); });
        runtime->engine = &engine;
        app = di::Scope::CreateRoot([this](di::ContainerBuilder& b) {
            registerKernel(b);
            b.RegisterInstance(store);
            b.RegisterInstance(runtime);
            b.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
            b.Register<SceneDirector>(di::Lifetime::Singleton).AsSelf();
            DeclareSignal<StartLoadingNewSceneSignal>(b);
            DeclareSignal<FinishLoadingNewSceneSignal>(b);
        });
        director = app->Resolve<SceneDirector>();
        bus = app->Resolve<SignalBus>();
        // The bus now refers to this fixture, so the destructor has to remove both handlers with
        // the same method and object.
        bus->Subscribe<&SceneDirectorTest::OnStart>(this);
        bus->Subscribe<&SceneDirectorTest::OnFinish>(this);
    }
    ~SceneDirectorTest() override {
        // Done before the scope is disposed, while the bus is still in use, and before the list
        // the handlers write to is destroyed.
        bus->Unsubscribe<&SceneDirectorTest::OnStart>(this);
        bus->Unsubscribe<&SceneDirectorTest::OnFinish>(this);
        app->Dispose();
        SceneDirector::CurrentSceneName.clear();
    }

    // Puts commas between names and none in front: {"Home", "Env"} gives "Home,Env". An empty list
    // and a list with one empty name both give "", so the recorded lines do not tell these two
    // apart.
    static std::string join(const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) {
            out += (out.empty() ? "" : ",") + n;
        }
        return out;
    }
    // A template because the two signal types share their field names but are separate types. A
    // switch from Home to Shop is written as "start Home>Shop>Shop".
    template <typename S>
    std::string line(const char* kind, const S& s) {
        return std::string(kind) + " " + join(s.CurrentScreenName) + ">" + join(s.TargetScreenName) + ">" +
               s.ActiveScreenName;
    }
    void OnStart(const StartLoadingNewSceneSignal& s) { signals.push_back(line("start", s)); }
    void OnFinish(const FinishLoadingNewSceneSignal& s) { signals.push_back(line("finish", s)); }

    // Steps at most 100 frames, so a task that hangs fails the test and does not loop forever. The
    // final get() also passes on an exception from the coroutine, which the tests for failing
    // loads depend on.
    template <typename T>
    T run(engine::Task<T> task) {
        for (int i = 0; i < 100 && !task.isCompleted(); ++i) {
            engine.step();
        }
        EXPECT_TRUE(task.isCompleted());
        return task.get();
    }
    void run(engine::Task<void> task) {
        for (int i = 0; i < 100 && !task.isCompleted(); ++i) {
            engine.step();
        }
        // This assertion returns from the function on failure, which is allowed here because it
        // returns void; the overload above must return a value and so uses an expectation.
        ASSERT_TRUE(task.isCompleted());
        task.get();
    }
    bool loaded(const std::string& name) { return engine.scenes().getSceneByName(name) != nullptr; }

    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<UIRuntime> runtime = std::make_shared<UIRuntime>();
    std::shared_ptr<di::Scope> app;
    std::shared_ptr<SceneDirector> director;
    std::shared_ptr<SignalBus> bus;
    std::vector<std::string> signals;
};

TEST_F(SceneDirectorTest, TheFirstSwitchLeavesAnUnnamedSceneAndMakesTheNewOneCurrent) {
    auto instance = run(director->LoadSingleSceneAsync("Home", engine::LoadSceneMode::Single, true));
    engine.runFrames(3);
    EXPECT_EQ(signals, (std::vector<std::string>{"start >Home>Home", "finish >Home>Home"}));
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Home");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(loaded("Home"));
    // Emptied so that the next comparison covers the second switch alone.
    signals.clear();
    run(director->LoadSingleSceneAsync("Shop", engine::LoadSceneMode::Single, true));
    engine.runFrames(3);
    EXPECT_EQ(signals, (std::vector<std::string>{"start Home>Shop>Shop", "finish Home>Shop>Shop"}));
    EXPECT_TRUE(loaded("Shop"));
    EXPECT_FALSE(loaded("Home"));
}

TEST_F(SceneDirectorTest, WithoutActivationTheReturnedSceneWaitsForItsCaller) {
    // With the last argument false, the task ends with the scene prepared but not shown: the
    // instance exists, its scene() is still null and the engine does not list "Home".
    auto instance = run(director->LoadSingleSceneByKeyAsync("Home", engine::LoadSceneMode::Single, false));
    engine.runFrames(3);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->scene(), nullptr);
    EXPECT_FALSE(loaded("Home"));
    // The caller finishes the switch. The check for the loaded scene comes a few frames later, not
    // straight after this call.
    instance->activate();
    engine.runFrames(3);
    EXPECT_TRUE(loaded("Home"));
}

TEST_F(SceneDirectorTest, TheTwoPhaseSwitchAnnouncesStartThenFinishAndMovesTheNameOnlyInTheSecond) {
    run(director->LoadSingleSceneAsync("Home", engine::LoadSceneMode::Single, true));
    signals.clear();
    // The first phase sends the start signal and returns the instance but leaves the current name
    // at "Home".
    auto instance = run(director->LoadSceneInstanceByKey("Shop", engine::LoadSceneMode::Single));
    EXPECT_EQ(signals, (std::vector<std::string>{"start Home>Shop>Shop"}));
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Home");
    // The second phase needs the name again together with the instance from the first. It sends
    // the finish signal and moves the current name, so listeners wait for their finish until this
    // has run.
    run(director->ActiveSceneInstance("Shop", instance));
    EXPECT_EQ(signals, (std::vector<std::string>{"start Home>Shop>Shop", "finish Home>Shop>Shop"}));
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Shop");
    EXPECT_TRUE(loaded("Shop"));
}

TEST_F(SceneDirectorTest, ReloadAnnouncesTheSameNameEverywhereAndBuildsTheSceneAgain) {
    run(director->LoadSingleSceneAsync("Home", engine::LoadSceneMode::Single, true));
    engine.runFrames(3);
    signals.clear();
    // Takes no name: the scene is the one that the load above made current, which is why "Home"
    // stands on both sides of the signal.
    auto instance = run(director->ReloadCurrentScene());
    engine.runFrames(3);
    EXPECT_EQ(signals, (std::vector<std::string>{"start Home>Home>Home", "finish Home>Home>Home"}));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sceneName(), "Home");
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Home");
    EXPECT_TRUE(loaded("Home"));
}

TEST_F(SceneDirectorTest, SeveralScenesLoadFirstAloneThenAddedAndTheNamedOneBecomesActive) {
    // The scene to activate is the second in the list, so the load order and the choice of the
    // active scene are checked apart. Both targets travel in a single pair of signals, joined as
    // "Home,Env".
    run(director->LoadMultipleSceneAsync("Env", {"Home", "Env"}));
    EXPECT_EQ(signals, (std::vector<std::string>{"start >Home,Env>Env", "finish >Home,Env>Env"}));
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Env");
    EXPECT_TRUE(loaded("Home"));
    EXPECT_TRUE(loaded("Env"));
    EXPECT_EQ(engine.scenes().activeScene().name(), "Env");
    // An empty list has no first scene to load and is refused with an exception.
    EXPECT_THROW(run(director->LoadMultipleSceneAsync("Env", {})), std::invalid_argument);
}

TEST_F(SceneDirectorTest, ABuildSceneLoadsThroughTheEngine) {
    run(director->LoadSingleSceneFromBuildAsync("Splash"));
    EXPECT_EQ(signals, (std::vector<std::string>{"start >Splash>Splash", "finish >Splash>Splash"}));
    EXPECT_TRUE(loaded("Splash"));
    signals.clear();
    EXPECT_THROW(run(director->LoadSingleSceneFromBuildAsync("Nowhere")), std::runtime_error);
    EXPECT_EQ(signals, (std::vector<std::string>{"start Splash>Nowhere>Nowhere"})); // no finish after a failure
    // On this path the name moves before the outcome of the load is known, unlike in the two-phase
    // switch, so it reads "Nowhere" even after the exception.
    EXPECT_EQ(SceneDirector::CurrentSceneName, "Nowhere");
}

TEST_F(SceneDirectorTest, AnUnknownSceneFailsTheSwitchWithoutTheFinishingSignal) {
    // Accepts any exception type, as the point is the signals: the start goes out before the asset
    // turns out not to exist, and no finish follows.
    EXPECT_ANY_THROW(run(director->LoadSingleSceneAsync("Attic", engine::LoadSceneMode::Single, true)));
    EXPECT_EQ(signals, (std::vector<std::string>{"start >Attic>Attic"}));
}

} // namespace
} // namespace framework::testing
