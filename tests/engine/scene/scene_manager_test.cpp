/*
 * Loads, unloads and searches scenes through the SceneManager, both at once and spread over
 * frames. The fixture registers two scenes by name with builder functions; loading a name runs its
 * builder, and the objects' callbacks go to the journal while the loaded and unloaded signals go
 * to events. Tests clear both logs before the load they examine, then compare the order of what
 * follows. Async loads and unloads move on when the engine steps, so those tests alternate between
 * stepping and looking at the operation.
 */
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/support/recording_engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Scenes : public enginetest::RecordingEngineTest {
protected:
    Scenes() {
        scenes.registerScene("Main", [this](Scene& scene) {
            scene.createObject("Camera").addComponent<Recorder>(journal, "camera").recordFrameCallbacks = false;
        });
        scenes.registerScene("Env", [this](Scene& scene) {
            GameObject& kitchen = scene.createObject("Kitchen");
            GameObject& stove = scene.engine().createObject("Stove", &kitchen);
            auto& first = stove.addComponent<Recorder>(journal, "stove");
            first.recordFrameCallbacks = false;
            // Every object of the scene exists before any awake runs.
            first.onAwake = [this](Recorder& self) {
                // The stove is built before the fridge, so finding the fridge here shows that
                // awake waits until the builder has finished.
                sawLaterObjectInAwake = self.engine().scenes().findObject("Fridge") != nullptr;
            };
            scene.createObject("Fridge").addComponent<Recorder>(journal, "fridge").recordFrameCallbacks = false;
        });
        loaded = scenes.sceneLoaded.subscribe([this](Scene& s, LoadSceneMode mode) {
            events.push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        unloaded = scenes.sceneUnloaded.subscribe([this](Scene& s) { events.push_back("unloaded " + s.name()); });
    }
    SceneManager& scenes = engine.scenes();
    std::vector<std::string> events;
    bool sawLaterObjectInAwake = false;
    // Both connections are declared after events, so they are destroyed before the list their
    // handlers write to.
    Connection loaded;
    Connection unloaded;
};

TEST_F(Scenes, SingleLoadReplacesEveryOtherScene) {
    // Goes into the scene "Untitled", which the engine has from the beginning, and has to vanish
    // with it.
    Weak<GameObject> stray = engine.createObject("stray");
    Scene* main = scenes.loadScene("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&scenes.activeScene(), main);
    EXPECT_EQ(scenes.sceneCount(), 1u);
    EXPECT_FALSE(stray);
    // The old scene is reported as unloaded before the new one as loaded, all within the call and
    // without a step.
    EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded Main single"));
    EXPECT_THAT(journal.take(), ElementsAre("camera:awake", "camera:onEnable"));

    scenes.loadScene("Env", LoadSceneMode::Additive);
    ASSERT_EQ(scenes.sceneCount(), 2u);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(&scenes.activeScene(), main);
    EXPECT_TRUE(sawLaterObjectInAwake);
    EXPECT_EQ(scenes.findObject("Kitchen/Stove"), scenes.getSceneByName("Env")->find("Kitchen/Stove"));
    // Camera, stove and fridge: the search covers all loaded scenes, not just the active one.
    EXPECT_EQ(scenes.findObjectsOfType<Recorder>().size(), 3u);

    events.clear();
    journal.take();
    // Main is loaded already, yet it is not reused: the old one is unloaded along with Env, and a
    // new one is built.
    scenes.loadScene("Main");
    EXPECT_THAT(events, ElementsAre("unloaded Main", "unloaded Env", "loaded Main single"));
    EXPECT_THAT(journal.take(),
                ElementsAre("camera:onDisable", "camera:onDestroy", "stove:onDisable", "stove:onDestroy",
                            "fridge:onDisable", "fridge:onDestroy", "camera:awake", "camera:onEnable"));
}

TEST_F(Scenes, KeptObjectsSurviveSingleLoads) {
    scenes.loadScene("Main");
    GameObject& keeper = engine.createObject("Keeper");
    GameObject& keptChild = engine.createObject("KeptChild", &keeper);
    keptChild.addComponent<Recorder>(journal, "kept");
    scenes.dontDestroyOnLoad(keptChild); // the whole tree from its root moves
    journal.take();

    scenes.loadScene("Env");
    // No line from "kept": neither the move to the kept scene nor the load disables it or wakes it
    // again.
    EXPECT_THAT(journal.take(), ElementsAre("camera:onDisable", "camera:onDestroy", "stove:awake", "stove:onEnable",
                                            "fridge:awake", "fridge:onEnable"));
    EXPECT_EQ(&keeper.scene(), &scenes.keptScene());
    EXPECT_EQ(&keptChild.scene(), &scenes.keptScene());
    EXPECT_EQ(scenes.findObject("KeptChild"), &keptChild);
    EXPECT_EQ(scenes.findObjectsOfType<Recorder>().size(), 3u);
    // Stove and fridge come first, as objects in the kept scene are listed after those of the
    // loaded ones.
    EXPECT_EQ(scenes.findObjectsOfType<Recorder>().back()->label(), "kept");
}

TEST_F(Scenes, AsyncLoadWaitsForActivation) {
    scenes.loadScene("Main");
    events.clear();
    auto op = scenes.loadSceneAsync("Env", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before the first step, so that the load cannot finish before the test has looked at it.
    op->setAllowSceneActivation(false);
    int completions = 0;
    auto done = op->completed.subscribe([&](AsyncOperation& o) {
        ++completions;
        EXPECT_TRUE(o.isDone());
    });

    engine.step();
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    engine.runFrames(10);
    // Held back, the load stops at 0.9 however many frames pass. Until activation the scene can't
    // be found by name, nor can its objects, and no event is sent.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.getSceneByName("Env"), nullptr);
    EXPECT_EQ(scenes.findObject("Fridge"), nullptr);
    EXPECT_THAT(events, IsEmpty());

    op->setAllowSceneActivation(true);
    // With loading done, a single step is enough to activate the scene.
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Env");
    EXPECT_THAT(events, ElementsAre("loaded Env additive"));
    engine.runFrames(3);
    // completed fires once; later frames must not repeat it.
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, OperationsRunInOrderOneAfterAnother) {
    scenes.loadScene("Main");
    events.clear();
    auto first = scenes.loadSceneAsync("Env", LoadSceneMode::Additive);
    first->setAllowSceneActivation(false);
    // This one may activate freely, but it queues behind the first and stays at 0 as long as that
    // one is held.
    auto second = scenes.loadSceneAsync("Main", LoadSceneMode::Single);
    engine.runFrames(5);
    EXPECT_FALSE(second->isDone());
    EXPECT_FLOAT_EQ(second->progress(), 0.0f);
    first->setAllowSceneActivation(true);
    engine.runFrames(5);
    EXPECT_TRUE(second->isDone());
    // The single load runs last and so also removes the Env that the first operation has just
    // added.
    EXPECT_THAT(events, ElementsAre("loaded Env additive", "unloaded Main", "unloaded Env", "loaded Main single"));
}

TEST_F(Scenes, AsyncUnloadDestroysTheSceneObjects) {
    scenes.loadScene("Main");
    Scene* env = scenes.loadScene("Env", LoadSceneMode::Additive);
    Weak<Scene> weakEnv = env;
    Weak<GameObject> stove = scenes.findObject("Kitchen/Stove");
    // Makes the scene to be unloaded the active one, so the manager has to fall back to Main
    // afterwards.
    scenes.setActiveScene(*env);
    // Runs the pending starts; their lines are dropped, which leaves only the teardown for the
    // last check.
    engine.step();
    journal.take();
    events.clear();

    auto op = scenes.unloadSceneAsync("Env");
    ASSERT_NE(op, nullptr);
    // The call just queues the unload; the objects live until the next step.
    EXPECT_TRUE(stove);
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(stove);
    EXPECT_FALSE(weakEnv);
    EXPECT_EQ(scenes.activeScene().name(), "Main");
    EXPECT_THAT(events, ElementsAre("unloaded Env"));
    EXPECT_THAT(journal.take(),
                ElementsAre("stove:onDisable", "stove:onDestroy", "fridge:onDisable", "fridge:onDestroy"));
}

TEST_F(Scenes, FailuresAreLoggedAndReportedAsFailures) {
    LogCapture capture;
    EXPECT_EQ(scenes.loadScene("Nowhere"), nullptr);
    EXPECT_EQ(scenes.loadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(scenes.unloadSceneAsync("Nowhere"), nullptr);
    Scene* main = scenes.loadScene("Main");
    // Main is the single loaded scene, and the last one cannot be unloaded.
    EXPECT_FALSE(scenes.unloadScene(*main));
    EXPECT_EQ(scenes.unloadSceneAsync(*main), nullptr);
    // Three errors for the unknown name and two for the refused unloads. Each is reported by a
    // null or false result, not by an exception.
    EXPECT_EQ(capture.count(LogLevel::Error), 5u);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "'Nowhere'"));
    EXPECT_TRUE(main->isLoaded());
}

TEST_F(Scenes, ThrowingBuilderIsLoggedAndTheSceneStillLoads) {
    LogCapture capture;
    scenes.registerScene("Broken", [](Scene& scene) {
        scene.createObject("Half");
        throw std::runtime_error("builder failed");
    });
    Scene* broken = scenes.loadScene("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Exception, "builder failed"));
    // What the builder made before it threw stays in the scene.
    EXPECT_EQ(broken->rootCount(), 1u);
}

TEST_F(Scenes, FindObjectsSkipsInactiveUnlessAsked) {
    scenes.loadScene("Env");
    scenes.findObject("Fridge")->setActive(false);
    EXPECT_EQ(scenes.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scenes.findObjectsOfType<Recorder>(true).size(), 2u);
    // The search by name skips inactive objects as well, so the pointer has to be fetched before
    // switching the object off.
    EXPECT_EQ(scenes.findObject("Fridge"), nullptr);
    EXPECT_EQ(scenes.findObjectOfType<Recorder>()->label(), "stove");
}

} // namespace
} // namespace engine
