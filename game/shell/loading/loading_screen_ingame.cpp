/*
 * Drives the in-game loading bar and the hand-over from loading to play. BindData starts the bar
 * towards half; the closing signal, subscribed to in OnViewReady, starts Complete, which preloads,
 * fills the bar, starts the intro or skips it, signals the tutorial and closes the screen. The
 * slider's value is the only record of progress: the tweens write it, while the view's text and
 * Complete's wait read it.
 */
#include "game/shell/loading/loading_screen_ingame.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "game/shell/ads/game_analytics.h"
#include "game/world/world_signals.h"
#include "template/scenes/loading/loading_text.h"

#include <cmath>

namespace game {

void LoadingScreenIngameView::CreatedHook() {
    // References that are already assigned win; the search through the children only fills gaps.
    if (!LoadingSlider) {
        LoadingSlider = gameObject().getComponentInChildren<engine::Slider>(true);
    }
    if (!loadingProgressTxt) {
        loadingProgressTxt = gameObject().getComponentInChildren<engine::Text>(true);
    }
}

void LoadingScreenIngameView::update() {
    // The text is rebuilt from the slider, so it follows tweens and direct sets alike without
    // being told.
    if (auto* text = loadingProgressTxt.get(); text && LoadingSlider) {
        text->text = apptemplate::FormatLoadingText(apptemplate::kLoadingText, LoadingSlider->value());
    }
}

LoadingScreenIngamePresenter::LoadingScreenIngamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                           std::shared_ptr<framework::ILogService> logService,
                                                           std::shared_ptr<framework::IGameAssets> gameAssets,
                                                           std::shared_ptr<LocalDataHandleService> localData,
                                                           std::shared_ptr<ICutsceneServices> cutsceneServices,
                                                           std::shared_ptr<framework::IScreenManager> screenManager)
    : BaseScreenPresenter(std::move(signalBus), std::move(logService)), gameAssets_(std::move(gameAssets)),
      localData_(std::move(localData)), cutsceneServices_(std::move(cutsceneServices)),
      screenManager_(std::move(screenManager)) {}

LoadingScreenIngamePresenter::~LoadingScreenIngamePresenter() {
    // The bus holds a plain pointer to this presenter, so the subscription must not outlive it.
    // The flag skips the call when the view never became ready.
    if (subscribed_) {
        GetSignalBus().TryUnsubscribe<&LoadingScreenIngamePresenter::OnLoadingCompleted>(this);
    }
}

void LoadingScreenIngamePresenter::OnViewReady() {
    BaseScreenPresenter::OnViewReady();
    SetBar(0.0f);
    GetSignalBus().Subscribe<&LoadingScreenIngamePresenter::OnLoadingCompleted>(this);
    subscribed_ = true;
}

float LoadingScreenIngamePresenter::Bar() const {
    // Both the view and its slider may be gone, and the bar then reads as 0.
    auto* slider = View() ? View()->LoadingSlider.get() : nullptr;
    return slider ? slider->value() : 0.0f;
}

void LoadingScreenIngamePresenter::SetBar(float value) {
    if (auto* slider = View() ? View()->LoadingSlider.get() : nullptr) {
        slider->setValue(value);
    }
}

engine::Tween LoadingScreenIngamePresenter::TweenBar(float to) {
    auto* view = View();
    if (!view) {
        return {};
    }
    // The tween captures the weak slider rather than the presenter, so it can run on after either
    // has gone. Its target check tells the tween when the slider has expired.
    engine::Weak<engine::Slider> slider = view->LoadingSlider;
    auto get = [slider] { return slider ? slider->value() : 0.0f; };
    auto set = [slider](const float& v) {
        if (slider) {
            slider->setValue(v);
        }
    };
    // Starts from the slider's current value and takes one second whatever the distance: 0 to 0.5
    // runs at half the speed of 0 to 1.
    return view->engine().tweens().to(get, set, to, 1.0).setTarget([slider] { return !slider.expired(); });
}

engine::Task<void> LoadingScreenIngamePresenter::BindData() {
    SetBar(0.0f);
    TweenBar(0.5f);
    co_return;
}

void LoadingScreenIngamePresenter::OnLoadingCompleted(const CloseLoadingViewSignal&) {
    // A signal handler cannot be awaited, so the rest runs as a detached task.
    engine::fireAndForget(Complete());
}

engine::Task<void> LoadingScreenIngamePresenter::Complete() {
    // Nothing else is sure to hold the presenter during the waits below, and the lambdas copy this
    // pointer for the same reason.
    auto self = shared_from_this();
    // A copy, because the view may go away between two loads.
    const std::vector<std::string> preload = View() ? View()->ListPreLoad : std::vector<std::string>{};
    for (const auto& key : preload) {
        auto handle = gameAssets_->LoadAssetAsync(key);
        co_await handle;
        if (handle.status() != engine::AsyncOperationStatus::Succeeded) {
            // A failed preload ends the sequence here: the bar is not filled, no tutorial signal
            // is sent and the screen stays open.
            throw std::runtime_error("Preload of " + key + " failed: " + handle.error());
        }
    }
    TweenBar(1.0f);
    // The value comes from float interpolation, so it is compared with a small tolerance instead
    // of exactly.
    auto full = [self, this] { return std::fabs(Bar() - 1.0f) <= 1e-6f; };
    co_await engine::waitUntil(full);
    // After the first run the cut-scene is hidden and culling is switched on at once; on the first
    // run culling has to wait until the cut-scene ends.
    if (localData_->tutorialData->IsIntroPlayed) {
        GetSignalBus().Fire<HideCutScene>();
        GetSignalBus().Fire(OnEnableCulling{CullingPosition::RatHouse});
    } else {
        GameAnalytics::LogEventWithOneParam("tut_open_cutscene");
        auto onComplete = [self, this] {
            GameAnalytics::LogEventWithOneParam("tut_end_cutscene");
            // Set only when the cut-scene completes, so one that is cut short leaves the flag
            // false and is played again next time.
            localData_->tutorialData->IsIntroPlayed = true;
            GetSignalBus().Fire(OnEnableCulling{CullingPosition::RatHouse});
        };
        // Not awaited: the delay below starts counting while the cut-scene plays.
        engine::fireAndForget(cutsceneServices_->PlayCutSceneByName(std::string(IntroCutscene), onComplete, nullptr));
    }
    co_await engine::delay(1.0);
    GetSignalBus().Fire(StartTutorial{1});
    co_await CloseViewAsync();
    // Leaves the bar empty for the next opening; SetBar does nothing if the view is already gone.
    SetBar(0.0f);
}

} // namespace game
