/*
 * Declares the loading screen shown on the way into play, as a view with a bar and a text and a
 * presenter that runs the sequence. The presenter reacts to one signal, CloseLoadingViewSignal,
 * which tells it that loading is done and the finishing steps may begin. Until that signal arrives
 * the bar goes no further than half.
 */
#pragma once

#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/assets/game_assets.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/world/cutscene_services.h"

#include <string>
#include <vector>

namespace game {

class LoadingScreenIngameView : public framework::BaseView {
public:
    // Both references are weak and may be empty; the code that uses them checks first, so a view
    // without a bar or a text still works.
    engine::Weak<engine::Slider> LoadingSlider;
    engine::Weak<engine::Text> loadingProgressTxt;
    // Object templates preloaded before the bar completes.
    std::vector<std::string> ListPreLoad;

protected:
    void CreatedHook() override;
    // Writes the bar's value into the text, and leaves the text alone when either widget is
    // missing.
    void update() override;
};

// Shown while the world loads for play: half the bar in the first second, then the world, the preloads, a full
// bar, the intro cut-scene on the first run, and the tutorial's first step a second later.
class LoadingScreenIngamePresenter : public framework::BaseScreenPresenter<LoadingScreenIngameView> {
public:
    SCREEN_INFO("LoadingScreenIngameView")
    static constexpr std::string_view IntroCutscene = "Cutscene_01";
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, framework::IGameAssets,
                                             LocalDataHandleService, ICutsceneServices, framework::IScreenManager>;

    LoadingScreenIngamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                 std::shared_ptr<framework::ILogService> logService,
                                 std::shared_ptr<framework::IGameAssets> gameAssets,
                                 std::shared_ptr<LocalDataHandleService> localData,
                                 std::shared_ptr<ICutsceneServices> cutsceneServices,
                                 std::shared_ptr<framework::IScreenManager> screenManager);
    // Takes the presenter off the signal bus if it was subscribed.
    ~LoadingScreenIngamePresenter() override;

    // Starts the bar's first half and returns without waiting for it, so the opening of the screen
    // is not held up by the animation.
    engine::Task<void> BindData() override;
    float LoadingProgress = 0.0f;

protected:
    void OnViewReady() override;

private:
    // The signal carries nothing this handler reads; its arrival is the message.
    void OnLoadingCompleted(const CloseLoadingViewSignal&);
    // The finishing steps in their fixed order; a preload that fails throws and stops the ones
    // after it.
    engine::Task<void> Complete();
    void SetBar(float value);
    float Bar() const;
    // Moves the bar to the given value within a second; returns an empty tween when there is no
    // view.
    engine::Tween TweenBar(float to);

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<ICutsceneServices> cutsceneServices_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    // True once OnViewReady has subscribed, so the destructor knows whether there is anything to
    // undo.
    bool subscribed_ = false;
};

} // namespace game
