#include "game/shell/loading/loading_screen.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/when_all.h"
#include "framework/di/di_extensions.h"
#include "framework/ui/scene_director.h"
#include "framework/ui/screen_signals.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/loading/loading_text.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

// ---- view

void LoadingScreenView::CreatedHook() {
    if (!LoadingSlider) {
        LoadingSlider = gameObject().getComponentInChildren<engine::Slider>(true);
    }
    if (!loadingProgressTxt) {
        loadingProgressTxt = gameObject().getComponentInChildren<engine::Text>(true);
    }
    if (!RetryButton) {
        RetryButton = gameObject().getComponentInChildren<engine::Button>(true);
    }
}

void LoadingScreenView::update() {
    const double step = std::clamp(engine().time().unscaledDeltaTime * 5.0, 0.0, 1.0);
    visibleProgress += (Progress - visibleProgress) * static_cast<float>(step);
    if (auto* slider = LoadingSlider.get()) {
        slider->setValue(visibleProgress);
    }
    if (auto* text = loadingProgressTxt.get(); text && !LoadingText.empty()) {
        text->text = FormatLoadingText(LoadingText, visibleProgress);
    }
}

engine::Task<void> LoadingScreenView::CompleteLoading() {
    Progress = 1.0f;
    engine::Weak<LoadingScreenView> self(this);
    auto full = [self] { return !self || self->visibleProgress >= 0.999f; };
    co_await engine::waitUntil(full);
}

// ---- presenter

LoadingScreenPresenter::LoadingScreenPresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager,
    std::shared_ptr<apptemplate::UserDataManager> userDataManager, std::shared_ptr<framework::IGameAssets> gameAssets,
    std::shared_ptr<framework::ObjectPoolManager> objectPoolManager)
    : BaseScreenPresenter(std::move(signalBus), std::move(logService)),
      blueprintReaderManager_(std::move(blueprintReaderManager)), userDataManager_(std::move(userDataManager)),
      gameAssets_(std::move(gameAssets)), objectPoolManager_(std::move(objectPoolManager)) {
    loadTracker_.owner = this;
    readTracker_.owner = this;
}

LoadingScreenPresenter::~LoadingScreenPresenter() {
    *alive_ = false;
    // A finished tracker has left the bus already; the loading scope's bus may be gone by now.
    if (!loadTracker_.done && loadTracker_.scheduler) {
        GetSignalBus().TryUnsubscribe<&SignalTracker<framework::LoadBlueprintDataProgressSignal>::On>(&loadTracker_);
    }
    if (!readTracker_.done && readTracker_.scheduler) {
        GetSignalBus().TryUnsubscribe<&SignalTracker<framework::ReadBlueprintProgressSignal>::On>(&readTracker_);
    }
}

void LoadingScreenPresenter::OnViewReady() {
    BaseScreenPresenter::OnViewReady();
    View()->LoadingText = GetLoadingText();
    if (auto* retry = View()->RetryButton.get()) {
        retry->gameObject().setActive(false);
        retryClick_ = retry->onClick.subscribe([this] { Retry(); });
    }
    GameAnalytics::LogEventWithOneParam("open_app");
    OpenViewAsync().forget();
}

void LoadingScreenPresenter::SetLoadingProgress(float value) {
    loadingProgress_ = value;
    const float target = loadingProgress_ / static_cast<float>(loadingSteps);
    if (auto* view = View(); view && target > view->Progress) {
        view->Progress = target;
    }
}

engine::Task<void> LoadingScreenPresenter::Track(engine::Task<void> job) {
    ++loadingSteps;
    auto alive = alive_;
    co_await job;
    if (*alive) {
        AddProgress(1.0f);
    }
}

engine::Task<void> LoadingScreenPresenter::TrackHandle(framework::AssetHandle handle) {
    ++loadingSteps;
    auto alive = alive_;
    float last = 0.0f;
    while (!handle.isDone()) {
        const float now = handle.percentComplete();
        if (now != last) {
            AddProgress(now - last);
            last = now;
        }
        co_await engine::nextFrame();
        if (!*alive) {
            co_return;
        }
    }
    AddProgress(1.0f - last);
}

template <typename S>
void LoadingScreenPresenter::SignalTracker<S>::Apply(float fraction) {
    if (done || !*owner->alive_) {
        return;
    }
    owner->AddProgress(fraction - last);
    last = fraction;
    if (fraction >= 1.0f) {
        done = true;
        owner->GetSignalBus().template TryUnsubscribe<&SignalTracker<S>::On>(this);
    }
}

template <typename S>
void LoadingScreenPresenter::SignalTracker<S>::On(const S& signal) {
    const float fraction = signal.Percent();
    if (engine::Scheduler::current() == scheduler) {
        Apply(fraction);
        return;
    }
    // Table reads report from worker threads: the sums and the subscription are main-thread data.
    std::weak_ptr<bool> alive = owner->alive_;
    scheduler->post([this, alive, fraction] {
        if (const auto live = alive.lock(); live && *live) {
            Apply(fraction);
        }
    });
}

template <typename S>
void LoadingScreenPresenter::TrackSignal(SignalTracker<S>& tracker) {
    ++loadingSteps;
    tracker.scheduler = engine::Scheduler::current();
    tracker.last = 0.0f;
    tracker.done = false;
    GetSignalBus().TrySubscribe<&SignalTracker<S>::On>(&tracker);
}

engine::Task<void> LoadingScreenPresenter::BindData() {
    auto& engine = View()->engine();
    if (!objectPoolContainer) {
        engine::GameObject& container = engine.createObject("objectPoolContainer");
        engine.scenes().dontDestroyOnLoad(container);
        objectPoolContainer = &container;
    }
    loadingSteps = 1;
    SetLoadingProgress(0.0f);
    View()->Progress = 0.0f;
    const double started = engine.time().realtimeSinceStartup;
    StartJobs();
    engine::log::info(fmt::format("Game Loading Time: {0}ms",
                                  static_cast<long long>((engine.time().realtimeSinceStartup - started) * 1000.0)));
    co_return;
}

void LoadingScreenPresenter::StartJobs() {
    if (running_) {
        return;
    }
    running_ = true;
    failed_ = false;
    engine::fireAndForget(RunJobs());
}

engine::Task<void> LoadingScreenPresenter::RunJobs() {
    auto self = shared_from_this();
    try {
        auto pool = [this]() -> engine::Task<void> {
            if (!poolReady_) {
                co_await objectPoolManager_->CreatePool("AudioSource", 3, objectPoolContainer);
                poolReady_ = true;
            }
        };
        auto poolJob = Track(pool());
        auto preload = Preload();
        auto data = LoadTablesAndUserData();
        co_await poolJob;
        co_await preload;
        co_await data;
    } catch (const std::exception& error) {
        running_ = false;
        OnJobFailed(error);
        co_return;
    }
    running_ = false;
    co_await OnLoadingCompleted();
    co_await LoadNextScene();
}

engine::Task<void> LoadingScreenPresenter::LoadTables() {
    if (tablesReady_) {
        co_return;
    }
    TrackSignal(loadTracker_);
    TrackSignal(readTracker_);
    co_await blueprintReaderManager_->LoadBlueprint();
    tablesReady_ = true;
    co_await OnBlueprintLoaded();
}

engine::Task<void> LoadingScreenPresenter::LoadUserData() {
    if (userDataReady_) {
        co_return;
    }
    co_await Track(userDataManager_->LoadUserData());
    userDataReady_ = true;
    co_await OnUserDataLoaded();
}

engine::Task<void> LoadingScreenPresenter::LoadTablesAndUserData() {
    auto tables = LoadTables();
    auto userData = LoadUserData();
    std::exception_ptr failure;
    try {
        co_await tables;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await userData;
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_await OnBlueprintAndUserDataLoaded();
}

void LoadingScreenPresenter::OnJobFailed(const std::exception& error) {
    // Going on would start the game without its tables or saved data, and a later save would overwrite good
    // documents with defaults: stay here and offer the retry.
    failed_ = true;
    if (framework::ILogService* logger = Logger()) {
        logger->Exception(error, "Start-up loading failed");
        logger->Error(std::string("Start-up loading failed: ") + error.what() + " - tap Retry");
    }
    if (auto* retry = View() ? View()->RetryButton.get() : nullptr) {
        retry->gameObject().setActive(true);
    }
}

void LoadingScreenPresenter::Retry() {
    if (!failed_) {
        return;
    }
    if (auto* retry = View() ? View()->RetryButton.get() : nullptr) {
        retry->gameObject().setActive(false);
    }
    StartJobs();
}

framework::AssetHandle LoadingScreenPresenter::LoadSceneAsync() {
    return gameAssets_->LoadSceneAsync(std::string(NextSceneName), engine::LoadSceneMode::Single, false);
}

engine::Task<void> LoadingScreenPresenter::LoadNextScene() {
    auto self = shared_from_this();
    auto& engine = View()->engine();
    framework::SceneDirector::CurrentSceneName = std::string(NextSceneName);
    for (const char* key : {"HomeScreenView", "ModeItem"}) {
        auto handle = gameAssets_->LoadAssetAsync(key);
        co_await handle;
    }
    const double started = engine.time().realtimeSinceStartup;
    GetSignalBus().Fire<framework::StartLoadingNewSceneSignal>();
    framework::AssetHandle scene = LoadSceneAsync();
    co_await TrackHandle(scene);
    if (scene.status() != engine::AsyncOperationStatus::Succeeded) {
        throw std::runtime_error("The main scene did not load: " + scene.error());
    }
    co_await View()->CompleteLoading();
    auto instance = std::dynamic_pointer_cast<engine::SceneInstance>(scene.result());
    if (instance) {
        auto activation = instance->activate();
        auto activated = [activation] { return !activation || activation->isDone(); };
        co_await engine::waitUntil(activated);
    }
    // The loading scene, its scope and that scope's bus are gone now: announce through the main scene's.
    framework::DIExtensions::GetCurrentContainer(engine)
        ->Resolve<framework::SignalBus>()
        ->Fire<framework::FinishLoadingNewSceneSignal>();
    engine::log::info(fmt::format("Loading Main Scene Time: {0}ms",
                                  static_cast<long long>((engine.time().realtimeSinceStartup - started) * 1000.0)));
    co_await OnAfterLoading();
}

} // namespace game
