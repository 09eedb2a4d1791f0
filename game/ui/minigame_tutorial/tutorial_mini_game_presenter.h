/*
 * Declares the how-to card: a model that carries only the mini-game's type, a view with weak
 * references to the button and the picture, and the presenter that ties them together. The
 * presenter keeps its tweens and the bind counter as members, because they must outlast the call
 * that sets them.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_manager_interface.h"
#include "game/tables/mini_game_blueprint.h"
#include "game/ui/widgets/ui_popup_base_view.h"
#include "game/world/world_signals.h"

#include <memory>

namespace game {

struct TutorialMiniGameModel {
    TutorialMiniGameModel() = default;
    explicit TutorialMiniGameModel(game::MiniGameType type) : MiniGameType(type) {}
    // The member has the same name as its type, so the type must be written with game:: inside
    // this struct.
    game::MiniGameType MiniGameType = game::MiniGameType::None;
};

class UIPopupTutorialMiniGame : public UIPopupBaseView {
public:
    engine::Weak<engine::Button> BtnGotIt;
    engine::Weak<engine::Image> ImgReview;

protected:
    void CreatedHook() override;
};

// The how-to card shown on the stage: its picture at once, its button after three seconds; the button leads on
// to the boost offer.
class TutorialMiniGamePresenter : public framework::BasePopupPresenter<UIPopupTutorialMiniGame, TutorialMiniGameModel> {
public:
    POPUP_INFO("UIPopupTutorialMiniGame", true, true, false)
    using Dependencies = framework::di::Deps<framework::SignalBus, framework::ILogService, MiniGameBlueprint,
                                             framework::LoadImageHelper, framework::IScreenManager>;

    // In seconds, counted from the moment the picture has been loaded and set, not from the
    // opening.
    static constexpr double GotItDelay = 3.0;

    TutorialMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                              std::shared_ptr<framework::ILogService> logService,
                              std::shared_ptr<MiniGameBlueprint> blueprint,
                              std::shared_ptr<framework::LoadImageHelper> loadImage,
                              std::shared_ptr<framework::IScreenManager> screenManager);

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<TutorialMiniGameModel> model) override;
    // Reads the closing animation's length from the view, so it needs a live view.
    void OnGotIt();

protected:
    void OnViewReady() override;

private:
    // Expects the value opening_ had at the bind that started it; a different value at the end of
    // the delay makes it do nothing.
    engine::Task<void> ShowGotItLater(unsigned opening);

    std::shared_ptr<MiniGameBlueprint> blueprint_;
    std::shared_ptr<framework::LoadImageHelper> loadImage_;
    std::shared_ptr<framework::IScreenManager> screenManager_;
    game::MiniGameType miniGameType = game::MiniGameType::None;
    engine::Connection gotItClick_;
    engine::Tween scaleTween_;
    // The pending step to the boost screen, kept so that OnGotIt can cancel it before it plans a
    // new one.
    engine::Tween nextTween_;
    // Only compared for equality, so wrapping round to 0 does no harm.
    unsigned opening_ = 0;
};

} // namespace game
