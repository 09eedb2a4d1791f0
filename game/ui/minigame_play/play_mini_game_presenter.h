#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

struct PlayMiniGameModel {
    PlayMiniGameModel() = default;
    explicit PlayMiniGameModel(MiniGameType type) : GameType(type) {}
    MiniGameType GameType = MiniGameType::None;
};

// A plain view: the play screen has no opening animation of its own.
class UIPopupPlayMiniGame : public framework::BaseView {
public:
    engine::Weak<engine::Animator> CounterStartAnim;
    engine::Weak<engine::GameObject> TimeCounterObject;
    engine::Weak<engine::Text> TxtTimeCounter;
    engine::Weak<engine::GameObject> TimeProgressObject;
    engine::Weak<engine::Text> TxtProgress;
    engine::Weak<engine::Image> ImgProgressFill;
    engine::Weak<engine::Image> ImgProgressIcon;
    engine::Weak<engine::CanvasGroup> NoticeProgress;
    engine::Weak<engine::RectTransform> NoticeProgressRect;
    engine::Weak<engine::Text> TxtNotice;
    engine::Weak<engine::Image> ImgNotice;
    engine::Weak<engine::CanvasGroup> FreezeTime;

protected:
    void CreatedHook() override;
};

// The display during play: the 3.5 s count-down that starts the mini-game, then the clock, the progress bar with
// its "+1" notice and the frozen-clock mark, as the mini-game service reports them; it closes when the mini-game
// ends. Its handlers stay subscribed while it is closed.
class PlayMiniGamePresenter : public framework::BasePopupPresenter<UIPopupPlayMiniGame, PlayMiniGameModel> {
public:
    POPUP_INFO("UIPopupPlayMiniGame", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, MiniGameBlueprint,
                                             framework::IScreenManager, framework::LoadImageHelper>;

    static constexpr double CountDownSeconds = 3.5;

    PlayMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                          std::shared_ptr<framework::ILogService> logService,
                          std::shared_ptr<MiniGameBlueprint> blueprint,
                          std::shared_ptr<framework::IScreenManager> screenManager,
                          std::shared_ptr<framework::LoadImageHelper> loadImage);
    ~PlayMiniGamePresenter() override;

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<PlayMiniGameModel> model) override;
    void Dispose() override;

    void OnUpdateTime(const UpdateTimeMiniGameSignal& signal);
    void OnProgress(const MinigameProgressSignal& signal);
    void OnEndClose(const OnEndMiniGameSignal& signal);
    void OnEndReset(const OnEndMiniGameSignal& signal);
    void OnFreeze(const MiniGameFreezeUISignal& signal);
    void OnCancel();

protected:
    void OnViewReady() override;

private:
    engine::Task<void> ResetDisplay();
    void ShowNotice();
    void KillNoticeTweens();

    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    std::shared_ptr<framework::LoadImageHelper> loadImage;
    MiniGameType gameType = MiniGameType::None;
    engine::Vector2 defaultAnchor{0.0f, 0.0f};
    engine::Tween fadeTween;
    engine::Tween delayFadeTween;
    engine::Tween moveYTween;
    engine::Tween delayMoveYTween;
    engine::Tween freezeTween_;
    // The count-down belongs to this display: closing it (the mini-game left) stops it before it starts play.
    engine::RoutineHandle countDown_;
    bool subscribed_ = false;
};

} // namespace game
