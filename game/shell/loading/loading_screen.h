#pragma once

#include "engine/scene/weak.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/assets/game_assets.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/tables/blueprint_reader_manager.h"
#include "framework/tables/blueprint_signals.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "template/userdata/user_data_manager.h"

#include <memory>
#include <string>

namespace game {

class LoadingScreenView : public framework::BaseView {
public:
    engine::Weak<engine::Slider> LoadingSlider;
    engine::Weak<engine::Text> loadingProgressTxt;
    // Shown when a start-up job failed; its tap runs the jobs again.
    engine::Weak<engine::Button> RetryButton;
    float Progress = 0.0f;
    std::string LoadingText;
    float visibleProgress = 0.0f;

    // Sets the target to full and completes on the first frame the shown value reaches 0.999.
    engine::Task<void> CompleteLoading();

protected:
    void CreatedHook() override;
    void update() override;
};

// The start-up loading screen: the sound-source pool, the tables and the saved data side by side on a bar of
// equal steps that only moves forward, then the main scene, activated once the bar is full.
class LoadingScreenPresenter : public framework::BaseScreenPresenter<LoadingScreenView> {
public:
    SCREEN_INFO("LoadingScreenView")
    static constexpr std::string_view NextSceneName = "1.MainScene";
    using Dependencies =
        framework::di::Deps<framework::SignalBus, framework::ILogService, framework::BlueprintReaderManager,
                            apptemplate::UserDataManager, framework::IGameAssets, framework::ObjectPoolManager>;

    LoadingScreenPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                           std::shared_ptr<framework::ILogService> logService,
                           std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager,
                           std::shared_ptr<apptemplate::UserDataManager> userDataManager,
                           std::shared_ptr<framework::IGameAssets> gameAssets,
                           std::shared_ptr<framework::ObjectPoolManager> objectPoolManager);
    ~LoadingScreenPresenter() override;

    engine::Task<void> BindData() override;
    // Runs the start-up jobs again after a failure.
    void Retry();

    int loadingSteps = 0;
    bool IsClosedFirstOpen = false;
    float LoadingProgress() const { return loadingProgress_; }
    bool Failed() const { return failed_; }

protected:
    void OnViewReady() override;

    virtual std::string GetLoadingText() { return "加载中 {0}%"; }
    virtual engine::Task<void> Preload() { co_return; }
    virtual engine::Task<void> OnBlueprintLoaded() { co_return; }
    virtual engine::Task<void> OnUserDataLoaded() { co_return; }
    virtual engine::Task<void> OnBlueprintAndUserDataLoaded() { co_return; }
    virtual engine::Task<void> OnLoadingCompleted() { co_return; }
    virtual engine::Task<void> LoadNextScene();
    virtual framework::AssetHandle LoadSceneAsync();
    virtual engine::Task<void> OnAfterLoading() { co_return; }

private:
    template <typename S>
    struct SignalTracker {
        LoadingScreenPresenter* owner = nullptr;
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
    void StartJobs();
    engine::Task<void> RunJobs();
    engine::Task<void> LoadTablesAndUserData();
    engine::Task<void> LoadTables();
    engine::Task<void> LoadUserData();
    void OnJobFailed(const std::exception& error);

    std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager_;
    std::shared_ptr<apptemplate::UserDataManager> userDataManager_;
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
    engine::Connection retryClick_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
