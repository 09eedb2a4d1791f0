/*
 * Checks how a catalogue of templates, clips, sprites and scenes is loaded by key, shared,
 * instantiated and freed. A load returns a handle whose operation finishes on a later engine step,
 * so the tests load first, step, and only then read the status or result. Handles on one key share
 * an operation and count as references, and the asset goes after the last one is released. The
 * closing test instead destroys the store while a coroutine still waits on a load.
 */
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

class Marker : public CloneableComponent<Marker> {
public:
    int value = 0;
};

class AssetStoreTest : public ::testing::Test {
protected:
    // Template and scene entries are given as functions that fill the root or scene handed to
    // them, and the label lists are what keysWithLabel() searches.
    AssetStoreTest() {
        store.addTemplate("Cheese", [](GameObject& root) { root.addComponent<Marker>().value = 7; }, {"food"});
        store.addAudioClip("click", 0.5, {"sfx"});
        store.addSprite("icon", {64, 32}, {"food"});
        store.addScene("Env", [](Scene& scene) { scene.createObject("Kitchen"); });
    }
    Engine engine;
    AssetStore store{engine};
};

TEST_F(AssetStoreTest, LoadsOfOneKeyShareOneOperationThatFinishesOnALaterFrame) {
    auto first = store.loadAsset<ObjectTemplate>("Cheese");
    auto second = store.loadAsset<ObjectTemplate>("Cheese");
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.loadsStarted(), 1);
    EXPECT_EQ(store.referenceCount("Cheese"), 2);
    EXPECT_FALSE(first.isDone());

    engine.step();
    ASSERT_TRUE(first.isDone());
    EXPECT_EQ(first.status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(first.result()->root(), nullptr);
    EXPECT_FALSE(first.result()->root()->activeInHierarchy()) << "a template gets no callbacks";
    EXPECT_EQ(first.result()->root()->getComponent<Marker>()->value, 7);
}

TEST_F(AssetStoreTest, TheLastReleaseFreesTheAssetAndALaterLoadStartsAgain) {
    auto first = store.loadAsset<ObjectTemplate>("Cheese");
    auto second = store.loadAsset<ObjectTemplate>("Cheese");
    engine.step();
    // The weak pointer watches the template root without keeping it alive, so it turns false once
    // the store has freed it.
    Weak<GameObject> root(first.result()->root());

    store.release(first);
    engine.step();
    EXPECT_TRUE(root) << "one reference is left";
    store.release(second);
    engine.step();
    EXPECT_FALSE(root);
    EXPECT_FALSE(second.isValid());

    auto again = store.loadAsset<ObjectTemplate>("Cheese");
    EXPECT_NE(again, first);
    EXPECT_EQ(store.loadsStarted(), 2);
}

TEST_F(AssetStoreTest, UnknownKeyAndWrongTypeFailWithoutThrowing) {
    auto missing = store.loadAsset<Sprite>("NoSuchThing");
    auto wrongType = store.loadAsset<Sprite>("click");
    engine.step();
    EXPECT_EQ(missing.status(), AsyncOperationStatus::Failed);
    EXPECT_NE(missing.error().find("NoSuchThing"), std::string::npos);
    EXPECT_EQ(wrongType.status(), AsyncOperationStatus::Succeeded);
    // The type matters on reading, not on loading: the clip loads fine, and asking for it as a
    // Sprite gives null.
    EXPECT_EQ(wrongType.result(), nullptr);
}

TEST_F(AssetStoreTest, CatalogueHasNoneTextureLabelsAndGeneratedClips) {
    auto none = store.loadAsset<Sprite>(std::string(AssetStore::kNoneTexture));
    auto clip = store.loadAsset<AudioClip>("click");
    engine.step();
    ASSERT_NE(none.result(), nullptr);
    ASSERT_NE(clip.result(), nullptr);
    EXPECT_DOUBLE_EQ(clip.result()->length(), 0.5);
    EXPECT_EQ(store.keysWithLabel("food"), (std::vector<std::string>{"Cheese", "icon"}));
    EXPECT_TRUE(store.keysWithLabel("nothing").empty());
    EXPECT_EQ(AssetStore::guidOf("Cheese"), AssetStore::guidOf("Cheese"));
    EXPECT_NE(AssetStore::guidOf("Cheese"), AssetStore::guidOf("icon"));
    EXPECT_EQ(AudioClip::tone("a", 1.0, 440)->samples().size(), static_cast<std::size_t>(AudioClip::kFrequency));
}

TEST_F(AssetStoreTest, SceneLoadWithoutActivationCompletesReadyAndBuildsOnActivate) {
    auto handle = store.loadScene("Env", LoadSceneMode::Additive, false);
    // The frame limit lets a load that never finishes fail the assertion below and not hang the
    // test.
    for (int i = 0; i < 10 && !handle.isDone(); ++i) {
        engine.step();
    }
    ASSERT_TRUE(handle.isDone());
    auto instance = std::dynamic_pointer_cast<SceneInstance>(handle.result());
    ASSERT_NE(instance, nullptr);
    // Done here means ready only: the scene can't be found by name until it has been activated.
    EXPECT_EQ(engine.scenes().getSceneByName("Env"), nullptr);

    auto activation = instance->activate();
    for (int i = 0; i < 10 && !activation->isDone(); ++i) {
        engine.step();
    }
    ASSERT_NE(instance->scene(), nullptr);
    EXPECT_NE(instance->scene()->find("Kitchen"), nullptr);

    auto unload = store.unloadScene(handle);
    for (int i = 0; i < 10 && !unload.isDone(); ++i) {
        engine.step();
    }
    EXPECT_EQ(unload.status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(engine.scenes().getSceneByName("Env"), nullptr);
    EXPECT_FALSE(handle.isValid());
}

TEST_F(AssetStoreTest, InstancesAreClonedAtTheWorldPoseAndReleasedWithTheirReference) {
    GameObject& table = engine.createObject("table");
    table.transform().setLocalPosition({10, 0, 0});
    Task<GameObject*> made = store.instantiateAsync("Cheese", {1, 2, 3}, identityRotation(), Weak<GameObject>(table));
    engine.step();
    ASSERT_TRUE(made.isCompleted());
    GameObject* copy = made.get();
    EXPECT_EQ(copy->parent(), &table);
    // The pose is meant in world space: under a table at x = 10 the copy must sit at local x = -9
    // to end up at 1.
    EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-4f);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(store.referenceCount("Cheese"), 1);

    GameObject& stranger = engine.createObject("stranger");
    // The store refuses an object it did not instantiate, and giving back its own copy drops the
    // count from 1 to 0.
    EXPECT_FALSE(store.releaseInstance(stranger));
    EXPECT_TRUE(store.releaseInstance(*copy));
    EXPECT_EQ(store.referenceCount("Cheese"), 0);

    Task<GameObject*> failed = store.instantiateAsync("Nope", {}, identityRotation());
    engine.step();
    ASSERT_TRUE(failed.isCompleted());
    // The failure is stored in the task: the step goes through, and get() throws it.
    EXPECT_THROW(failed.get(), std::runtime_error);
}

// A routine left waiting for a load when the store goes (a quit mid-load) must unwind, or its frame and all it
// holds stay allocated for ever; what it tries to load while unwinding must not wait either.
TEST(AssetStoreClosing, RoutinesWaitingForALoadUnwindWithACancellationAndLateLoadsFailAtOnce) {
    Engine engine;
    auto store = std::make_unique<AssetStore>(engine);
    store->addSprite("icon", {64, 32});
    auto frameAlive = std::make_shared<int>(0);
    std::string ending = "still waiting";
    bool lateLoadCanceled = false;
    bool callbackRan = false;
    store->loadAsset("icon").onCompleted([&](const AssetHandle&) { callbackRan = true; });
    // The pointer is passed by value, so the coroutine frame owns a copy of it and its use count
    // tells whether the frame still exists. The lambda captures nothing, as captures would live in
    // the lambda object and not in the frame.
    auto routine = [](AssetStore& assets, std::shared_ptr<int> held, std::string& end, bool& late) -> Task<void> {
        AssetHandle handle = assets.loadAsset("icon");
        try {
            co_await handle;
            end = "resumed as if loaded";
            co_return;
        } catch (const OperationCanceled&) {
            end = "canceled";
        }
        AssetHandle again = assets.loadAsset("icon");
        late = again.isDone() && again.status() == AsyncOperationStatus::Failed;
        // An await that returned normally would reach the next line and clear the flag, failing
        // the test.
        co_await again; // throws again, ending the routine
        late = false;
        static_cast<void>(held);
    };
    routine(*store, frameAlive, ending, lateLoadCanceled).forget();
    ASSERT_EQ(frameAlive.use_count(), 2) << "the routine's frame holds the pointer while it waits";

    // The whole unwinding has to take place within this call, as no frame is stepped before the
    // checks.
    store.reset();

    EXPECT_EQ(ending, "canceled");
    EXPECT_TRUE(lateLoadCanceled);
    EXPECT_EQ(frameAlive.use_count(), 1) << "the routine's frame is gone";
    EXPECT_FALSE(callbackRan) << "completion callbacks of a closing store are dropped, not run as failures";
}

} // namespace
} // namespace engine
