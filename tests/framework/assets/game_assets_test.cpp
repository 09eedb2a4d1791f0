/*
 * Checks the asset library that sits between the game and the asset store. A key moves from the
 * loading table to the loaded table as the engine steps, and callers asking for the same key share
 * one handle until it is released. Loads can also be listed under a scene name, and unloading that
 * scene releases the listed keys. The tests compare these tables with the store's own counts of
 * loads and references, and with the log.
 */
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/assets/game_assets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace framework {
namespace {

using engine::AsyncOperationStatus;
using engine::AudioClip;
using engine::LogLevel;

// Repeats the library's warning in full, so the tests that use it fail if the wording changes.
constexpr const char* kNotLoaded = "[GameAssets] Cannot ReleaseAsset RuntimeKey '{}': It is not loading or loaded.";

class GameAssetsTest : public ::testing::Test {
protected:
    GameAssetsTest() {
        store->addAudioClip("click", 0.5, {"sfx"});
        store->addAudioClip("pop", 0.2, {"sfx"});
        // The store knows this key, but its template throws, which gives a load that starts and
        // then fails. An unknown key never gets that far.
        store->addTemplate("Broken", [](engine::GameObject&) { throw std::runtime_error("bad template"); });
        store->addScene("Env", [](engine::Scene& scene) { scene.createObject("Kitchen"); });
    }
    std::string notLoaded(const std::string& key) { return fmt::format(kNotLoaded, key); }
    void runUntilDone(const AssetHandle& handle) {
        // The limit of 20 frames keeps an operation that never ends from hanging the test.
        for (int i = 0; i < 20 && !handle.isDone(); ++i) {
            engine.step();
        }
    }

    // The order matters: the log captures from the start, the store is built on the engine, and
    // the library on the store.
    engine::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    GameAssets assets{store};
};

// The key is taken by value because the coroutine still needs its own copy after the caller has
// gone on. The library is only referenced and must outlive the task. A missing result gives -1,
// which no clip length can be.
engine::Task<double> lengthOf(IGameAssets& assets, std::string key) {
    auto handle = assets.LoadAssetAsync<AudioClip>(key);
    co_await handle;
    co_return handle.result() ? handle.result()->length() : -1.0;
}

TEST_F(GameAssetsTest, ConcurrentLoadsOfOneKeyShareOneHandleFromLoadingToLoaded) {
    auto first = assets.LoadAssetAsync<AudioClip>("click");
    auto second = assets.LoadAssetAsync<AudioClip>("click");
    // The tasks run at once up to their await, so the load of "pop" is already among the two
    // counted below although no frame has run.
    engine::Task<double> waiterA = lengthOf(assets, "click");
    engine::Task<double> waiterB = lengthOf(assets, "pop");
    EXPECT_EQ(first, second);
    EXPECT_TRUE(assets.GetLoadingAssets().contains("click"));
    EXPECT_EQ(store->loadsStarted(), 2);

    // One frame finishes both loads, moves their keys to the loaded table and resumes the waiting
    // tasks.
    engine.step();
    ASSERT_TRUE(waiterA.isCompleted());
    EXPECT_DOUBLE_EQ(waiterA.get(), 0.5);
    EXPECT_DOUBLE_EQ(waiterB.get(), 0.2);
    EXPECT_FALSE(assets.GetLoadingAssets().contains("click"));
    EXPECT_TRUE(assets.LoadedAssets().at("click") == first);

    auto third = assets.LoadAssetAsync<AudioClip>("click");
    EXPECT_EQ(third, first);
    EXPECT_EQ(store->loadsStarted(), 2) << "a cached key asks the store for nothing";
    // With no scene named, keys are listed under the current one. "click" was requested three
    // times by now, and again after loading, yet is listed once.
    EXPECT_EQ(assets.AssetsAutoUnloadByScene().at("Untitled"), (std::vector<std::string>{"click", "pop"}));
}

TEST_F(GameAssetsTest, ReleaseFreesTheKeyAndALaterLoadFetchesItAgain) {
    auto first = assets.LoadAssetAsync<AudioClip>("click");
    engine.step();
    // Releasing also invalidates the copies of the handle that callers still hold.
    assets.ReleaseAsset("click");
    EXPECT_FALSE(first.isValid());
    EXPECT_EQ(store->referenceCount("click"), 0);

    auto again = assets.LoadAssetAsync<AudioClip>("click");
    EXPECT_NE(again, first);
    engine.step();
    EXPECT_EQ(again.status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(store->loadsStarted(), 2);
}

TEST_F(GameAssetsTest, AFailedLoadStaysCachedUntilReleased) {
    auto failed = assets.LoadAssetAsync("Broken");
    engine.step();
    EXPECT_EQ(failed.status(), AsyncOperationStatus::Failed);
    // Asking again returns the failed handle and does not retry; the key has to be released before
    // another attempt is made.
    EXPECT_EQ(assets.LoadAssetAsync("Broken"), failed);
    assets.ReleaseAsset("Broken");
    EXPECT_NE(assets.LoadAssetAsync("Broken"), failed);
}

TEST_F(GameAssetsTest, UnknownKeyIsLoggedAndGivesAnInvalidHandle) {
    auto handle = assets.LoadAssetAsync<AudioClip>("nope");
    // Unlike a failed load, an unknown key is never cached, so there is nothing to release
    // afterwards.
    EXPECT_FALSE(handle.isValid());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unable to load load assets nope, error: "));
    EXPECT_FALSE(assets.GetLoadingAssets().contains("nope"));
    EXPECT_FALSE(assets.LoadedAssets().contains("nope"));

    engine::Task<double> waiter = lengthOf(assets, "nope");
    ASSERT_TRUE(waiter.isCompleted()) << "awaiting an invalid handle goes on at once";
    EXPECT_DOUBLE_EQ(waiter.get(), -1.0);

    auto scene = assets.LoadSceneAsync("NoScene");
    EXPECT_FALSE(scene.isValid());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unable to load load assets NoScene, error: "));
}

TEST_F(GameAssetsTest, ReleaseOrUnloadOfAKeyNeverLoadedWarnsAndChangesNothing) {
    assets.ReleaseAsset("click");
    EXPECT_TRUE(log.contains(LogLevel::Warning, notLoaded("click")));
    log.clear();
    EXPECT_FALSE(assets.UnloadSceneAsync("Env").isValid());
    EXPECT_TRUE(log.contains(LogLevel::Warning, notLoaded("Env")));
}

TEST_F(GameAssetsTest, ReleaseWhileLoadingDropsTheKeyForGood) {
    auto handle = assets.LoadAssetAsync<AudioClip>("click");
    // The key leaves the loading table at once, and the load finishing in the next frame must not
    // put it among the loaded assets. A waiting caller sees a failure.
    assets.ReleaseAsset("click");
    EXPECT_FALSE(assets.GetLoadingAssets().contains("click"));
    engine.step();
    EXPECT_FALSE(assets.LoadedAssets().contains("click"));
    EXPECT_EQ(handle.status(), AsyncOperationStatus::Failed);
}

TEST_F(GameAssetsTest, AKeyListedTwiceForASceneIsReleasedOnceThenWarned) {
    assets.LoadAssetAsync("click", true, "Env");
    engine.step();
    // The release drops the asset but leaves its key on the scene's list, so the next load adds
    // "click" a second time.
    assets.ReleaseAsset("click");
    assets.LoadAssetAsync("click", true, "Env");
    engine.step();
    EXPECT_EQ(assets.AssetsAutoUnloadByScene().at("Env").size(), 2u);
    log.clear();

    // The first "click" on the list releases the asset and the second finds nothing, hence exactly
    // one warning. With no scene to unload, the task is finished before any frame runs.
    engine::Task<void> unload = assets.UnloadUnusedAssets("Env");
    ASSERT_TRUE(unload.isCompleted());
    EXPECT_EQ(store->referenceCount("click"), 0);
    EXPECT_EQ(log.messages(LogLevel::Warning), (std::vector<std::string>{notLoaded("click")}));
    EXPECT_FALSE(assets.AssetsAutoUnloadByScene().contains("Env"));
}

TEST_F(GameAssetsTest, UnloadUnusedAssetsUnloadsASceneLoadedThroughTheLibrary) {
    // Additive loading keeps the current scene, so Env can be unloaded again later.
    auto scene = assets.LoadSceneAsync("Env", engine::LoadSceneMode::Additive);
    runUntilDone(scene);
    ASSERT_NE(engine.scenes().getSceneByName("Env"), nullptr);
    assets.LoadAssetAsync("click", true, "Env");
    engine.step();

    engine::Task<void> unload = assets.UnloadUnusedAssets("Env");
    // A scene that was loaded through the library has to be unloaded as well, which takes engine
    // frames, so the task is not complete at once here.
    for (int i = 0; i < 20 && !unload.isCompleted(); ++i) {
        engine.step();
    }
    ASSERT_TRUE(unload.isCompleted());
    EXPECT_EQ(engine.scenes().getSceneByName("Env"), nullptr);
    EXPECT_TRUE(assets.LoadedScenes().empty());
    EXPECT_FALSE(assets.LoadedAssets().contains("click"));

    // Names with nothing listed under them complete at once and without a warning.
    log.clear();
    EXPECT_TRUE(assets.UnloadUnusedAssets("").isCompleted());
    EXPECT_TRUE(assets.UnloadUnusedAssets("Unknown").isCompleted());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(GameAssetsTest, PreloadRejectsMissingOrEmptyKeysAndOtherwiseLoadsInKeyOrder) {
    const std::vector<std::string> none;
    // A null pointer is refused in the same way as a list without keys, before any load begins.
    EXPECT_THROW(assets.PreloadAsync<AudioClip>("", nullptr), std::invalid_argument);
    try {
        assets.PreloadAsync<AudioClip>("", &none);
        FAIL() << "no keys must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "keys");
    }
    // The reverse of the order in which the clips were added to the store, so the checks show that
    // handles and scene list follow the caller's order.
    const std::vector<std::string> keys{"pop", "click"};
    auto handles = assets.PreloadAsync<AudioClip>("1.MainScene", &keys);
    engine.step();
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_EQ(handles[0].result()->name(), "pop");
    EXPECT_EQ(assets.AssetsAutoUnloadByScene().at("1.MainScene"), keys);
}

TEST_F(GameAssetsTest, LabelLoadsAreKeyedByAssetIdentifiers) {
    auto handle = assets.LoadAssetsByLabelAsync("sfx");
    // Assets found through a label are filed under their identifier, so looking for "click" in the
    // tables would be the wrong question.
    const auto guid = engine::AssetStore::guidOf("click");
    EXPECT_TRUE(assets.GetLoadingAssets().contains(guid));
    engine.step();
    ASSERT_EQ(handle.status(), AsyncOperationStatus::Succeeded);
    // The result is a list with one handle for each asset carrying the label. The cast gives null
    // if it is anything else.
    auto list = std::dynamic_pointer_cast<AssetHandleList>(handle.result());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->handles.size(), 2u);
    EXPECT_TRUE(assets.LoadedAssets().contains(guid));
    EXPECT_FALSE(assets.GetLoadingAssets().contains(guid));

    // The failure is there without a step, and the handle can be asked for its status, whereas an
    // unknown key gives an invalid handle.
    auto missing = assets.LoadAssetsByLabelAsync("nothing");
    EXPECT_EQ(missing.status(), AsyncOperationStatus::Failed) << "an unknown label completes, with a failure";
}

TEST_F(GameAssetsTest, ForceLoadAndReferences) {
    // Returns the finished clip without any engine step in between; an unknown key gives null.
    auto clip = assets.ForceLoadAsset<AudioClip>("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(assets.ForceLoadAsset<AudioClip>("nope"), nullptr);

    try {
        // A reference without a key is refused with an exception, while an unknown key is only
        // logged.
        assets.LoadAssetAsync(AssetReference{});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RuntimeKey is not valid for ''.");
    }
    EXPECT_TRUE(assets.LoadAssetAsync(AssetReference("pop")).isValid());
}

} // namespace
} // namespace framework
