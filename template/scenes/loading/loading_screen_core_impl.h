/*
 * Runs the start-up jobs as coroutines and turns their progress into one bar. BindData resets the
 * bar and launches RunJobs, which starts the pool, side jobs, tables and saved data, waits for
 * them, then loads and activates the main scene. A tracked job adds one to loadingSteps when it
 * starts and one in total to loadingProgress_ by its end; the bar shows their quotient. A failure
 * before activation leads to OnJobFailed, and Retry launches RunJobs again, with the ready flags
 * skipping finished loads. The shared alive_ flag tells resumed or posted work whether the screen
 * still exists.
 */
#pragma once

// The definitions of LoadingScreenCore; included only where a presenter base instantiates it.

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/cancellation.h"
#include "framework/di/di_extensions.h"
#include "framework/ui/scene_director.h"
#include "framework/ui/screen_signals.h"
#include "template/scenes/loading/loading_screen_core.h"

#include <fmt/format.h>
#include <stdexcept>

namespace apptemplate {

template <typename TBase>
LoadingScreenCore<TBase>::LoadingScreenCore(std::shared_ptr<framework::SignalBus> signalBus,
                                            std::shared_ptr<framework::ILogService> logService,
                                            std::shared_ptr<framework::BlueprintReaderManager> blueprintReaderManager,
                                            std::shared_ptr<UserDataManager> userDataManager,
                                            std::shared_ptr<framework::IGameAssets> gameAssets,
                                            std::shared_ptr<framework::ObjectPoolManager> objectPoolManager)
    : TBase(std::move(signalBus), std::move(logService)), blueprintReaderManager_(std::move(blueprintReaderManager)),
      userDataManager_(std::move(userDataManager)), gameAssets_(std::move(gameAssets)),
      objectPoolManager_(std::move(objectPoolManager)) {
    // The trackers are subscribed to the bus themselves, so they need a way back to the screen's
    // bar and bus.
    loadTracker_.owner = this;
    readTracker_.owner = this;
}

template <typename TBase>
LoadingScreenCore<TBase>::~LoadingScreenCore() {
    *alive_ = false;
    StopTracking(loadTracker_);
    StopTracking(readTracker_);
}

template <typename TBase>
template <typename S>
void LoadingScreenCore<TBase>::StopTracking(SignalTracker<S>& tracker) {
    // A finished tracker has left the bus already; the loading scope's bus may be gone by now.
    if (!tracker.done && tracker.scheduler) {
        this->GetSignalBus().template TryUnsubscribe<&SignalTracker<S>::On>(&tracker);
    }
}

template <typename TBase>
void LoadingScreenCore<TBase>::OnViewReady() {
    TBase::OnViewReady();
    this->View()->LoadingText = GetLoadingText();
    if (auto* retry = this->View()->RetryButton.get()) {
        // The button stays hidden until OnJobFailed shows it.
        retry->gameObject().setActive(false);
        retryClick_ = retry->onClick.subscribe([this] { Retry(); });
    }
    OnScreenStarting();
    this->OpenViewAsync().forget();
}

template <typename TBase>
void LoadingScreenCore<TBase>::SetLoadingProgress(float value) {
    loadingProgress_ = value;
    // Steps added midway can lower the quotient: 2 of 4 shows 0.5, and 2.25 of 5 is only 0.45, so
    // the view keeps 0.5. loadingSteps must be above zero here, which the resets to 1 ensure.
    const float target = loadingProgress_ / static_cast<float>(loadingSteps);
    if (auto* view = this->View(); view && target > view->Progress) {
        view->Progress = target;
    }
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::Track(engine::Task<void> job) {
    ++loadingSteps;
    // The flag is copied into the coroutine because the screen may be destroyed during the wait,
    // after which no member can be read. If the job throws, its step is never earned.
    auto alive = alive_;
    co_await job;
    if (*alive) {
        AddProgress(1.0f);
    }
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::TrackHandle(framework::AssetHandle handle) {
    ++loadingSteps;
    auto alive = alive_;
    float last = 0.0f;
    // A load refused at once (an unknown key, say) hands back an empty handle that never completes.
    while (handle.isValid() && !handle.isDone()) {
        const float now = handle.percentComplete();
        if (now != last) {
            // Only the change since the last frame is added, so readings of 0.3 and 0.7 add 0.3
            // and 0.4.
            AddProgress(now - last);
            last = now;
        }
        co_await engine::nextFrame();
        if (!*alive) {
            co_return;
        }
    }
    // Tops the job up to exactly one step, 0.3 after a last reading of 0.7. This also happens for
    // a failed or empty handle, so callers have to check the status themselves.
    AddProgress(1.0f - last);
}

template <typename TBase>
template <typename S>
void LoadingScreenCore<TBase>::SignalTracker<S>::Apply(float fraction) {
    // A report posted from a worker can arrive after the tracker has finished; counting it would
    // push the sum past one step.
    if (done || !*owner->alive_) {
        return;
    }
    // Signals carry a running fraction, not an increment: 0.25 followed by 1 adds 0.25 and then
    // 0.75.
    owner->AddProgress(fraction - last);
    last = fraction;
    if (fraction >= 1.0f) {
        done = true;
        owner->GetSignalBus().template TryUnsubscribe<&SignalTracker<S>::On>(this);
    }
}

template <typename TBase>
template <typename S>
void LoadingScreenCore<TBase>::SignalTracker<S>::On(const S& signal) {
    const float fraction = signal.Percent();
    if (engine::Scheduler::current() == scheduler) {
        Apply(fraction);
        return;
    }
    // Table reads report from worker threads: the sums and the subscription are main-thread data.
    std::weak_ptr<bool> alive = owner->alive_;
    // The tracker is a member of the screen and may die before the posted call runs, so the flag
    // is tested on the main thread just before the tracker is used.
    scheduler->post([this, alive, fraction] {
        if (const auto live = alive.lock(); live && *live) {
            Apply(fraction);
        }
    });
}

template <typename TBase>
template <typename S>
void LoadingScreenCore<TBase>::TrackSignal(SignalTracker<S>& tracker) {
    ++loadingSteps;
    // This has to be called on the main thread, since the scheduler remembered here is the one
    // worker reports are posted to.
    tracker.scheduler = engine::Scheduler::current();
    // A retry sets the bar's sum back to zero, so the tracker must restart too: with 0.6 left
    // over, a first report of 0.1 would subtract 0.5.
    tracker.last = 0.0f;
    tracker.done = false;
    this->GetSignalBus().template TrySubscribe<&SignalTracker<S>::On>(&tracker);
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::BindData() {
    engine::Engine& engine = this->View()->engine();
    // The container is made once and reused if data is bound again. It is exempt from scene
    // unloading so that the pooled sound sources outlive the loading scene.
    if (!objectPoolContainer) {
        engine::GameObject& container = engine.createObject("objectPoolContainer");
        engine.scenes().dontDestroyOnLoad(container);
        objectPoolContainer = &container;
    }
    // The count starts at one step that no job earns, so finished jobs alone never fill the bar:
    // the pool, two table signals and the saved data reach 4 of 5. The rest is left to the view's
    // CompleteLoading.
    loadingSteps = 1;
    SetLoadingProgress(0.0f);
    // Set directly, because SetLoadingProgress only ever raises the shown value.
    this->View()->Progress = 0.0f;
    const double started = engine.time().realtimeSinceStartup;
    // The jobs are not awaited, so binding ends while they are still running.
    StartJobs();
    engine::log::info(fmt::format("Game Loading Time: {0}ms",
                                  static_cast<long long>((engine.time().realtimeSinceStartup - started) * 1000.0)));
    co_return;
}

template <typename TBase>
void LoadingScreenCore<TBase>::StartJobs() {
    // Allows one run at a time; RunJobs clears the flag on each way out.
    if (running_) {
        return;
    }
    running_ = true;
    failed_ = false;
    engine::fireAndForget(RunJobs());
}

template <typename TBase>
std::vector<engine::Task<void>> LoadingScreenCore<TBase>::StartSideJobs() {
    std::vector<engine::Task<void>> jobs;
    jobs.push_back(Preload());
    return jobs;
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::LoadPool() {
    if (!poolReady_) {
        co_await objectPoolManager_->CreatePool("AudioSource", 3, objectPoolContainer);
        // Set only after the pool exists, so a failed attempt is repeated on retry. When it is
        // already set, the job ends at once and still earns its step.
        poolReady_ = true;
    }
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::RunJobs() {
    // Holds the screen alive until the run ends, even if its owner lets go of it when the scenes
    // change.
    auto self = this->shared_from_this();
    // The main scene's load and activation are start-up jobs too: a failure there stays on the bar with the
    // retry, which runs again only what has not succeeded.
    try {
        auto pool = Track(LoadPool());
        // Side jobs have no ready flag, so they are started again on each retry and overrides must
        // tolerate that.
        auto side = StartSideJobs();
        auto data = LoadTablesAndUserData();
        co_await pool;
        for (auto& job : side) {
            co_await job;
        }
        co_await data;
        // Reached only when the pool, the side jobs and the data have all succeeded.
        co_await OnLoadingCompleted();
        co_await LoadNextScene();
    } catch (const engine::OperationCanceled&) {
        running_ = false; // the engine's teardown: nothing failed
        co_return;
    } catch (const std::exception& error) {
        running_ = false;
        if (mainSceneActive_) {
            // The loading screen is gone with its scene; what fails after that is the main scene's to report.
            engine::log::exception(error);
            co_return;
        }
        OnJobFailed(error);
        co_return;
    }
    running_ = false;
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::LoadTables() {
    if (tablesReady_) {
        co_return;
    }
    // Loading and reading the tables count as two separate steps, each fed by its own signal. A
    // retry with the tables ready returns above and adds neither.
    TrackSignal(loadTracker_);
    TrackSignal(readTracker_);
    co_await blueprintReaderManager_->LoadBlueprint();
    tablesReady_ = true;
    co_await OnBlueprintLoaded();
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::LoadUserData() {
    if (userDataReady_) {
        co_return;
    }
    co_await Track(userDataManager_->LoadUserData());
    userDataReady_ = true;
    co_await OnUserDataLoaded();
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::LoadTablesAndUserData() {
    auto tables = LoadTables();
    auto userData = LoadUserData();
    // The first failure is held back until both loads have ended, so that a retry cannot start
    // while one of them is still running. If both fail, the tables' error is the one reported.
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

template <typename TBase>
void LoadingScreenCore<TBase>::OnJobFailed(const std::exception& error) {
    // Going on would start the game without its tables or saved data, and a later save would overwrite good
    // documents with defaults: stay here and offer the retry.
    failed_ = true;
    if (framework::ILogService* logger = this->Logger()) {
        logger->Exception(error, "Start-up loading failed");
        logger->Error(std::string("Start-up loading failed: ") + error.what() + " - tap Retry");
    }
    if (auto* retry = this->View() ? this->View()->RetryButton.get() : nullptr) {
        retry->gameObject().setActive(true);
    }
}

template <typename TBase>
void LoadingScreenCore<TBase>::Retry() {
    if (!failed_) {
        return;
    }
    if (auto* retry = this->View() ? this->View()->RetryButton.get() : nullptr) {
        retry->gameObject().setActive(false);
    }
    // Count only the jobs that run again, so the bar's fraction follows them; the shown value never goes back.
    loadingSteps = 1;
    // Suppose only the saved data failed, with the bar at 3 of 5, or 0.6. The retry counts the
    // base step, the pool and the saved data, so the bar waits at 0.6 until 2 of 3 carries it to
    // about 0.67.
    loadingProgress_ = 0.0f;
    StartJobs();
}

template <typename TBase>
void LoadingScreenCore<TBase>::PreloadAssets(const std::vector<std::string>& keys) {
    for (auto& handle : gameAssets_->PreloadAsync(std::string(NextSceneName), &keys)) {
        // RunJobs does not wait for these handles; they move the bar without holding back the main
        // scene. Nothing here keeps the screen alive for them either, so TrackHandle's flag check
        // ends them once it is gone.
        engine::fireAndForget(TrackHandle(std::move(handle)));
    }
}

template <typename TBase>
framework::AssetHandle LoadingScreenCore<TBase>::LoadSceneAsync() {
    // The final false holds back activation, which ActivateNextScene performs once the bar is
    // full.
    return gameAssets_->LoadSceneAsync(std::string(NextSceneName), engine::LoadSceneMode::Single, false);
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::LoadNextScene() {
    auto self = this->shared_from_this();
    // Taken now because the view goes away with the loading scene, while the engine is still
    // needed after activation.
    engine::Engine& engine = this->View()->engine();
    framework::SceneDirector::CurrentSceneName = std::string(NextSceneName);
    co_await PreloadBeforeNextScene();
    const double started = engine.time().realtimeSinceStartup;
    this->GetSignalBus().template Fire<framework::StartLoadingNewSceneSignal>();
    framework::AssetHandle scene = LoadSceneAsync();
    co_await TrackHandle(scene);
    // TrackHandle returns normally for a refused or failed load as well, so the status decides
    // whether to go on. Throwing takes the error to RunJobs, which offers the retry.
    if (scene.status() != engine::AsyncOperationStatus::Succeeded) {
        throw std::runtime_error("The main scene did not load" + (scene.error().empty() ? "" : ": " + scene.error()));
    }
    co_await this->View()->CompleteLoading();
    co_await ActivateNextScene(scene);
    // From here on RunJobs only logs a failure, as there is no loading view left to show a retry
    // on.
    mainSceneActive_ = true;
    // The loading scene, its scope and that scope's bus are gone now: announce through the main scene's.
    const auto mainBus = framework::DIExtensions::GetCurrentContainer(engine)->Resolve<framework::SignalBus>();
    mainBus->Fire<framework::FinishLoadingNewSceneSignal>();
    engine::log::info(fmt::format("Loading Main Scene Time: {0}ms",
                                  static_cast<long long>((engine.time().realtimeSinceStartup - started) * 1000.0)));
    // Assets go with their last reference in this engine, so there is nothing left to sweep here.
    co_await FinishLoading();
}

template <typename TBase>
engine::Task<void> LoadingScreenCore<TBase>::ActivateNextScene(framework::AssetHandle scene) {
    auto instance = std::dynamic_pointer_cast<engine::SceneInstance>(scene.result());
    // The cast gives null both for an empty result and for one that is not a scene.
    if (!instance) {
        throw std::runtime_error("The main scene did not activate: the load gave no scene");
    }
    auto activation = instance->activate();
    // A missing operation counts as finished, so the wait cannot hang on it; the scene check below
    // then decides whether activation worked.
    auto activated = [activation] { return !activation || activation->isDone(); };
    co_await engine::waitUntil(activated);
    if (!instance->scene()) {
        throw std::runtime_error("The main scene did not activate");
    }
}

} // namespace apptemplate
