#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/scheduler.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/tables/blueprint_reader_manager.h"
#include "framework/tables/blueprint_signals.h"
#include "template/scenes/loading/loading_screen_view_base.h"
#include "template/userdata/user_data_manager.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace apptemplate {

// The start-up loading screen over any presenter base whose view is a LoadingScreenViewBase: the sound-source
// pool, the side jobs, and the tables with the saved data run side by side on a bar of equal steps that only
// moves forward; then the main scene loads and is activated once the bar is full. A failed job stops here and
// offers a retry. Derived presenters fill in the hooks.
template <typename TBase>
class LoadingScreenCore : public TBase {
public:
    static constexpr std::string_view NextSceneName = "1.MainScene";
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::ILogService, framework::BlueprintReaderManager,
                            UserDataManager, framework::IGameAssets, framework::ObjectPoolManager>;

    LoadingScreenCore(std::shared_ptr<framework::SignalBus> signalBus,
                      std::shared_ptr<framework::ILogService> logService,
                      std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager,
                      std::shared_ptr<UserDataManager> userDataManager,
                      std::shared_ptr<framework::IGameAssets> gameAssets,
                      std::shared_ptr<framework::ObjectPoolManager> objectPoolManager);
    ~LoadingScreenCore() override;

    engine::Task<void> BindData() override;
    // Runs the start-up jobs again after a failure.
    void Retry();
    // Preloads the keys for the next scene, each handle tracked on the bar as one job.
    void PreloadAssets(const std::vector<std::string>& keys);

    int loadingSteps = 0;
    bool IsClosedFirstOpen = false;
    float LoadingProgress() const { return loadingProgress_; }
    bool Failed() const { return failed_; }

protected:
    void OnViewReady() override;

    virtual std::string GetLoadingText() { return "加载中 {0}%"; }
    // Runs when the view is ready, just before the screen opens.
    virtual void OnScreenStarting() {}
    // The untracked jobs run beside the tracked ones, started in this order.
    virtual std::vector<engine::Task<void>> StartSideJobs();
    virtual engine::Task<void> Preload() { co_return; }
    virtual engine::Task<void> OnBlueprintLoaded() { co_return; }
    virtual engine::Task<void> OnUserDataLoaded() { co_return; }
    virtual engine::Task<void> OnBlueprintAndUserDataLoaded() { co_return; }
    virtual engine::Task<void> OnLoadingCompleted() { co_return; }
    virtual engine::Task<void> LoadNextScene();
    // Waited for before the main scene starts to load.
    virtual engine::Task<void> PreloadBeforeNextScene() { co_return; }
    virtual framework::AssetHandle LoadSceneAsync();
    // The last step, once the main scene is active.
    virtual engine::Task<void> FinishLoading() { return OnAfterLoading(); }
    virtual engine::Task<void> OnAfterLoading() { co_return; }

    framework::IGameAssets& Assets() const { return *gameAssets_; }

private:
    template <typename S>
    struct SignalTracker {
        LoadingScreenCore* owner = nullptr;
        engine::Scheduler* scheduler = nullptr;
        float last = 0.0f;
        bool done = false;
        void On(const S& signal);
        void Apply(float fraction);
    };

    void SetLoadingProgress(float value);
    void AddProgress(float delta) { SetLoadingProgress(loadingProgress_ + delta); }
    engine::Task<void> Track(engine::Task<void> job);
    engine::Task<void> TrackHandle(framework::AssetHandle handle);
    template <typename S>
    void TrackSignal(SignalTracker<S>& tracker);
    template <typename S>
    void StopTracking(SignalTracker<S>& tracker);
    void StartJobs();
    engine::Task<void> RunJobs();
    engine::Task<void> LoadPool();
    engine::Task<void> LoadTablesAndUserData();
    engine::Task<void> LoadTables();
    engine::Task<void> LoadUserData();
    void OnJobFailed(const std::exception& error);
    engine::Task<void> ActivateNextScene(framework::AssetHandle scene);

    std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager_;
    std::shared_ptr<UserDataManager> userDataManager_;
    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<framework::ObjectPoolManager> objectPoolManager_;
    engine::Weak<engine::GameObject> objectPoolContainer;
    SignalTracker<framework::LoadBlueprintDataProgressSignal> loadTracker_;
    SignalTracker<framework::ReadBlueprintProgressSignal> readTracker_;
    float loadingProgress_ = 0.0f;
    bool poolReady_ = false;
    bool tablesReady_ = false;
    bool userDataReady_ = false;
    bool failed_ = false;
    bool running_ = false;
    bool mainSceneActive_ = false;
    engine::Connection retryClick_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace apptemplate
