/*
 * Drives the whole start-up loading from the loading scene to the main scene, with fakes only
 * where a test must cause a failure or a wait. An application scope outlives both scenes and holds
 * the shared services; the loading scene's own scope builds the presenter and hands it the view,
 * which starts the work. The presenter notes its hooks, the assets note their keys and the audio
 * its clicks, and tests step frames until a condition holds. Failures are queued before Boot so
 * that the first load meets them.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/game_assets.h"
#include "framework/audio/audio_templates.h"
#include "framework/fake_preference_store.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"
#include "framework/userdata/handle_user_data_services.h"
#include "framework/userdata/sound_setting.h"
#include "template/scenes/loading/loading_text.h"
#include "template/scenes/loading/pelmora_loading_screen.h"
#include "template/screens/recording_audio.h"
#include "template/userdata/register_pelmora_local_data.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptemplate {
namespace {

using framework::di::Lifetime;
using testing::Click;
using testing::RecordingAudio;
using Journal = std::vector<std::string>;

// Reports both table signals complete at once, after failing as many loads as it is told to.
class FakeTables : public framework::BlueprintReaderManager {
public:
    // The base gets null collaborators because loading is overridden here and needs only the
    // signal bus.
    explicit FakeTables(std::shared_ptr<framework::SignalBus> bus)
        : BlueprintReaderManager(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}),
          bus_(std::move(bus)) {}
    // The failure comes before either signal, so a failed load moves no table step on the bar.
    // Each failure uses up one count, so with failuresLeft = 1 the retry succeeds.
    engine::Task<void> LoadBlueprint() override {
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("tables unreadable");
        }
        framework::LoadBlueprintDataProgressSignal downloaded;
        downloaded.SetPercent(1.0f);
        bus_->Fire(downloaded);
        bus_->Fire(framework::ReadBlueprintProgressSignal{});
        co_return;
    }
    int failuresLeft = 0;

private:
    std::shared_ptr<framework::SignalBus> bus_;
};

class RecordingAssets : public framework::GameAssets {
public:
    using GameAssets::GameAssets;
    using GameAssets::LoadAssetAsync;
    // Notes the key before forwarding, so a test can also prove that an asset was not requested.
    framework::AssetHandle LoadAssetAsync(const std::string& key, bool isAutoUnload,
                                          const std::string& targetScene) override {
        keys.push_back(key);
        return GameAssets::LoadAssetAsync(key, isAutoUnload, targetScene);
    }
    using GameAssets::LoadSceneAsync;
    // Each queued fault spoils one main-scene load: "load" fails it, "activate" hands back no scene to activate.
    framework::AssetHandle LoadSceneAsync(const std::string& key,
                                          engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                                          bool activeOnLoad = true) override {
        // Only main-scene loads use up a fault; the loading scene passes through even while faults
        // are queued.
        if (key == "1.MainScene" && !sceneFaults.empty()) {
            // Copied before the erase, which would leave a reference to the front element
            // dangling.
            const std::string fault = sceneFaults.front();
            sceneFaults.erase(sceneFaults.begin());
            // "NoSuchScene" is never added to the store, so that load fails. The other branch
            // loads an ordinary asset, which can succeed and still be no scene.
            return fault == "load" ? GameAssets::LoadSceneAsync("NoSuchScene", mode, activeOnLoad)
                                   : GameAssets::LoadAssetAsync("AudioSource", true, "");
        }
        return GameAssets::LoadSceneAsync(key, mode, activeOnLoad);
    }
    Journal keys;
    Journal sceneFaults;
};

// Notes every hook as it runs; the app-open ad holds until the test lets it end.
class RecordingLoadingPresenter : public PelmoraLoadingScreenPresenter {
public:
    using PelmoraLoadingScreenPresenter::PelmoraLoadingScreenPresenter;
    Journal hooks;
    // The condition ShowAoa waits on; a test that never sets it keeps the loading from completing.
    bool aoaShown = false;
    int stepsWhenCompleted = 0;

protected:
    engine::Task<void> ShowFirstBannerAd() override { return Note("ShowFirstBannerAd"); }
    engine::Task<void> ShowAoa() override {
        hooks.push_back("ShowAoa");
        // Kept as a local so that it lives in the coroutine's frame for as long as the wait lasts.
        auto shown = [this] { return aoaShown; };
        co_await engine::waitUntil(shown);
    }
    engine::Task<void> Preload() override { return Note("Preload"); }
    engine::Task<void> OnBlueprintLoaded() override { return Note("OnBlueprintLoaded"); }
    engine::Task<void> OnUserDataLoaded() override { return Note("OnUserDataLoaded"); }
    engine::Task<void> OnBlueprintAndUserDataLoaded() override { return Note("OnBlueprintAndUserDataLoaded"); }
    engine::Task<void> OnLoadingCompleted() override {
        // Taken inside the hook because the main scene adds a further step afterwards, so reading
        // it at the end would give 6 instead of 5.
        stepsWhenCompleted = loadingSteps;
        return Note("OnLoadingCompleted");
    }
    engine::Task<void> OnAfterLoading() override { return Note("OnAfterLoading"); }

private:
    // The name is taken by value: the coroutine then owns its copy, whenever its body runs.
    engine::Task<void> Note(std::string hook) {
        hooks.push_back(std::move(hook));
        co_return;
    }
};

class PelmoraLoadingScreen : public ::testing::Test {
protected:
    using Family = framework::di::TypeList<framework::SoundSetting, PelmoraUserSettingData, PelmoraGameSessionData>;

    // Registers both scenes and builds the application scope; nothing is loaded until Boot. The
    // scene builders run only when their scene loads, so they may use `app`, which is still null
    // when they are registered.
    PelmoraLoadingScreen() {
        framework::AddAudioSourceTemplate(*store);
        store->addScene("0.LoadingScene", [this](engine::Scene& scene) { BuildLoadingScene(scene); });
        store->addScene("1.MainScene", [this](engine::Scene& scene) {
            scene.createObject("MainScope").addComponent<framework::testing::TestScope>(nothing, app);
        });
        engine::GameObject& appObject = engine.createObject("App");
        // Without this, loading a scene in single mode would destroy the application scope
        // together with the scene before it.
        engine.scenes().dontDestroyOnLoad(appObject);
        app = &appObject.addComponent<framework::testing::TestAppScope>([this](framework::di::ContainerBuilder& b) {
            framework::testing::registerKernel(b);
            b.RegisterInstance<framework::ILogService>(log);
            b.RegisterInstance<engine::PreferenceStore>(std::make_shared<framework::testing::FakePreferenceStore>());
            b.Register<framework::HandleLocalUserDataServices>(Lifetime::Singleton).AsImplementedInterfaces();
            RegisterPelmoraLocalData<Family>(b);
            b.RegisterInstance<framework::IGameAssets>(assets);
            b.Register<framework::ObjectPoolManager>(Lifetime::Singleton).AsSelf();
            b.RegisterInstance<framework::IAudioService>(audio);
            // The factory keeps a pointer to the tables for the test and copies the failure count
            // at that moment, so `tableFailures` has to be set before Boot.
            b.Register<framework::BlueprintReaderManager>(Lifetime::Singleton, [this](framework::di::Scope& s) {
                 tables = std::make_shared<FakeTables>(s.Resolve<framework::SignalBus>());
                 tables->failuresLeft = tableFailures;
                 return tables;
             }).AsSelf();
        });
    }

    // Shuts the scenes down while every member is still alive. The engine is declared before the
    // store, assets and audio and so outlasts them, which would leave scene objects running their
    // teardown after those had gone.
    ~PelmoraLoadingScreen() override { engine.scenes().shutdown(); }

    // The loading view, with its retry button first as the view expects, then two more buttons; and the scope
    // that hands the presenter its view, as the loading scene does.
    void BuildLoadingScene(engine::Scene& scene) {
        engine::GameObject& viewObject = scene.createObject("PelmoraLoadingScreenView");
        viewObject.addComponent<engine::RectTransform>();
        for (const char* name : {"RetryButton", "SettingsButton", "LaterButton"}) {
            engine::GameObject& o = engine.createObject(name, &viewObject);
            o.addComponent<engine::RectTransform>();
            o.addComponent<engine::Button>();
        }
        // Inactive before the view exists, so it is not among the buttons bound when the view
        // becomes ready.
        viewObject.findChild("LaterButton")->setActive(false);
        // Added after the buttons, so that they are already in place when the view looks for them.
        auto& view = viewObject.addComponent<PelmoraLoadingScreenView>();
        // Runs once the scene's container is built. It stores the presenter in the fixture, which
        // keeps it readable after the loading scene has been replaced.
        auto handOver = [this, &view](framework::di::Scope& scope) {
            presenter = scope.Instantiate<RecordingLoadingPresenter>();
            presenter->SetView(&view);
        };
        auto install = [handOver](framework::di::ContainerBuilder& b) { b.RegisterBuildCallback(handOver); };
        // The application scope is the parent, from which this scope gets the shared services.
        scene.createObject("LoadingScope").addComponent<framework::testing::TestScope>(install, app);
    }

    // Returns as soon as the presenter exists; the loading jobs may still be at any stage, so
    // tests wait for the one they need.
    void Boot() {
        framework::AssetHandle loading = assets->LoadSceneAsync("0.LoadingScene");
        StepUntil([&] { return presenter != nullptr; });
        ASSERT_NE(presenter, nullptr);
    }

    // Tests the condition before each frame and once more at the end, so a condition that already
    // holds costs no frame. The limit turns a stalled load into a failed check instead of a hang.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine.step();
        }
        return done();
    }

    // Usable only while the loading view exists, and only for names BuildLoadingScene creates,
    // since the lookup's result is dereferenced directly.
    engine::Button& ViewButton(const std::string& name) {
        return *presenter->View()->gameObject().findChild(name)->getComponent<engine::Button>();
    }

    bool Ran(const std::string& hook) const {
        return std::find(presenter->hooks.begin(), presenter->hooks.end(), hook) != presenter->hooks.end();
    }

    bool MainSceneActive() { return engine.scenes().activeScene().name() == "1.MainScene"; }

    // Declared first, so it is already capturing when the members after it are built and is
    // destroyed last.
    engine::LogCapture capture;
    engine::Engine engine;
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<RecordingAssets> assets = std::make_shared<RecordingAssets>(store);
    std::shared_ptr<RecordingAudio::Journal> sounds = std::make_shared<RecordingAudio::Journal>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>("app", sounds);
    std::shared_ptr<framework::ILogService> log = std::make_shared<framework::LogService>();
    framework::testing::TestScope::Installer nothing = [](framework::di::ContainerBuilder&) {};
    // Not owned here: the component belongs to the "App" object in the engine.
    framework::di::LifetimeScope* app = nullptr;
    std::shared_ptr<FakeTables> tables;
    int tableFailures = 0;
    std::shared_ptr<RecordingLoadingPresenter> presenter;
};

TEST_F(PelmoraLoadingScreen, RunsFourJobsWithTheBannerHookFirstAndAgainAfterTheMainSceneIsUp) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Ran("ShowAoa"); }));
    EXPECT_EQ(presenter->View()->LoadingText, "加载中 {0}%");

    // The app-open ad runs beside the jobs: loading waits for it, and it has no step on the bar.
    engine.runFrames(30);
    // Thirty frames are enough for the jobs to finish, so what still holds the loading back is the
    // ad.
    EXPECT_FALSE(Ran("OnLoadingCompleted"));
    // The pool, the two table steps and the saved data have each brought one step and are
    // finished, which makes 4.0; the total stands one higher.
    EXPECT_EQ(presenter->loadingSteps, 5);
    EXPECT_FLOAT_EQ(presenter->LoadingProgress(), 4.0f);
    presenter->aoaShown = true;

    // Both conditions are needed: the main scene becomes active before the last hooks have run.
    ASSERT_TRUE(StepUntil([&] { return MainSceneActive() && presenter->hooks.back() == "OnAfterLoading"; }));
    // The two single data hooks come before the joint one, and the banner hook appears twice, the
    // second time once the main scene is up.
    EXPECT_EQ(presenter->hooks,
              (Journal{"ShowFirstBannerAd", "Preload", "ShowAoa", "OnBlueprintLoaded", "OnUserDataLoaded",
                       "OnBlueprintAndUserDataLoaded", "OnLoadingCompleted", "ShowFirstBannerAd", "OnAfterLoading"}));
    EXPECT_EQ(presenter->stepsWhenCompleted, 5);
    // Loading the main scene is the sixth step, added after OnLoadingCompleted.
    EXPECT_EQ(presenter->loadingSteps, 6);
    // Nothing of the game's home screen is loaded ahead of the main scene.
    EXPECT_EQ(std::count(assets->keys.begin(), assets->keys.end(), "HomeScreenView"), 0);
    EXPECT_EQ(std::count(assets->keys.begin(), assets->keys.end(), "ModeItem"), 0);
    EXPECT_TRUE(capture.contains("Game Loading Time: "));
    EXPECT_TRUE(capture.contains("Loading Main Scene Time: "));
}

TEST_F(PelmoraLoadingScreen, ButtonsActiveWhenTheViewIsReadyClick) {
    Boot();
    // The view is null at first and its buttons are bound only when it is ready, so pressing
    // earlier would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return presenter->View() && presenter->View()->IsReadyToUse(); }));
    ViewButton("SettingsButton").press();
    ViewButton("LaterButton").gameObject().setActive(true);
    ViewButton("LaterButton").press();
    // One click for two presses: LaterButton was inactive when the buttons were bound and stays
    // silent after it is switched on.
    EXPECT_EQ(*sounds, (RecordingAudio::Journal{Click("app")}));
    // Let the loading run to its end, so that no job is left waiting when the engine goes.
    presenter->aoaShown = true;
    EXPECT_TRUE(StepUntil([&] { return MainSceneActive() && Ran("OnAfterLoading"); }));
}

TEST_F(PelmoraLoadingScreen, AFailedJobStaysOnTheBarAndRetryLoadsOn) {
    // Set before Boot, because the count is copied when the tables are made.
    tableFailures = 1;
    Boot();
    // Let go from the start, so that the failed tables are the only thing holding the loading
    // back.
    presenter->aoaShown = true;
    ASSERT_TRUE(StepUntil([&] { return presenter->Failed(); }));
    // More frames after the failure show that the loading stays stopped and does not reach the
    // main scene by itself.
    engine.runFrames(30);
    EXPECT_FALSE(MainSceneActive());
    EXPECT_TRUE(capture.contains("Start-up loading failed: tables unreadable - tap Retry"));
    engine::Button& retry = ViewButton("RetryButton");
    EXPECT_TRUE(retry.gameObject().activeSelf());

    retry.press();
    // Hidden within the press itself, before another frame, so the player cannot start a second
    // retry on top of the first.
    EXPECT_FALSE(retry.gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return MainSceneActive() && presenter->hooks.back() == "OnAfterLoading"; }));
    // The second round counts the pool (already made) and the two table steps; the saved data was read the
    // first time.
    EXPECT_EQ(presenter->stepsWhenCompleted, 4);
    // The retry tap clicks like any other button of the screen.
    EXPECT_EQ(*sounds, (RecordingAudio::Journal{Click("app")}));
}

TEST_F(PelmoraLoadingScreen, AMainSceneThatFailsToLoadOrActivateOffersTheRetry) {
    // The first load fails, the retry's load hands back nothing to activate, the second retry gets through.
    assets->sceneFaults = {"load", "activate"};
    Boot();
    presenter->aoaShown = true;
    // Each pass waits for one failure, checks its message and taps Retry, which starts the next
    // attempt. The messages follow the order of the queued faults.
    for (const char* fault : {"did not load", "did not activate"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(StepUntil([&] { return presenter->Failed(); }));
        engine.runFrames(30);
        EXPECT_FALSE(MainSceneActive());
        EXPECT_FALSE(Ran("OnAfterLoading"));
        EXPECT_TRUE(capture.contains(std::string("Start-up loading failed: The main scene ") + fault));
        engine::Button& retry = ViewButton("RetryButton");
        ASSERT_TRUE(retry.gameObject().activeSelf());
        retry.press();
        // The press clears the failure at once. Were it still set, the next pass would see the old
        // failure and not wait for the new one.
        EXPECT_FALSE(presenter->Failed());
    }
    // The queue of faults is empty by now, so the third attempt loads the real main scene.
    ASSERT_TRUE(StepUntil([&] { return MainSceneActive() && presenter->hooks.back() == "OnAfterLoading"; }));
    // The jobs that had succeeded do not run again.
    EXPECT_EQ(std::count(presenter->hooks.begin(), presenter->hooks.end(), "OnBlueprintLoaded"), 1);
}

TEST(LoadingText, ThePercentageIsTheNearestWholeNumberWithHalvesToEven) {
    struct Case {
        float shown;
        const char* text;
    };
    // 12.5 goes down to the even 12 while 13.5 goes up to 14, so rounding halves always up would
    // fail on the first. 99.9 already shows as 100.
    for (const Case& c : {Case{0.0f, "加载中 0%"}, Case{0.125f, "加载中 12%"}, Case{0.135f, "加载中 14%"},
                          Case{0.999f, "加载中 100%"}, Case{1.0f, "加载中 100%"}}) {
        EXPECT_EQ(FormatLoadingText(kLoadingText, c.shown), c.text) << c.shown;
    }
}

} // namespace
} // namespace apptemplate
