/*
 * Shows the how-to card of a mini-game and leads on to the boost offer. BindData loads the
 * picture, shrinks the button to nothing and hands over to ShowGotItLater, which brings the button
 * in after a delay. A tap runs OnGotIt, which closes the card and opens the boost screen once the
 * closing animation has had its time. opening_ numbers the binds, so that a wait left from an
 * earlier one can tell it is out of date.
 */
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/ui_find.h"

namespace game {

void UIPopupTutorialMiniGame::CreatedHook() {
    UIPopupBaseView::CreatedHook();
    UIFind::Fill(BtnGotIt, gameObject(), "BtnGotIt");
    UIFind::Fill(ImgReview, gameObject(), "ImgReview");
}

TutorialMiniGamePresenter::TutorialMiniGamePresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                     std::shared_ptr<framework::ILogService> logService,
                                                     std::shared_ptr<MiniGameBlueprint> blueprint,
                                                     std::shared_ptr<framework::LoadImageHelper> loadImage,
                                                     std::shared_ptr<framework::IScreenManager> screenManager)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), blueprint_(std::move(blueprint)),
      loadImage_(std::move(loadImage)), screenManager_(std::move(screenManager)) {}

void TutorialMiniGamePresenter::OnViewReady() {
    if (auto* button = View()->BtnGotIt.get()) {
        gotItClick_ = button->onClick.subscribe([this] { OnGotIt(); });
    }
    BasePopupPresenter::OnViewReady();
}

engine::Task<void> TutorialMiniGamePresenter::BindData(std::shared_ptr<TutorialMiniGameModel> model) {
    auto self = shared_from_this();
    miniGameType = model ? model->MiniGameType : game::MiniGameType::None;
    const unsigned opening = ++opening_;
    engine::Weak<UIPopupTutorialMiniGame> view = View();
    // Copied as a string, so no reference into the table is held across the wait.
    const std::string key = blueprint_->GetDataById(static_cast<int>(miniGameType)).ImgTutorialReview;
    const std::string sprite = co_await loadImage_->LoadLocalSprite(key);
    if (!view) {
        co_return;
    }
    if (auto* image = view->ImgReview.get()) {
        image->spriteKey = sprite;
    }
    if (auto* button = view->BtnGotIt.get()) {
        // At scale zero the button cannot be seen; ShowGotItLater grows it back to 1.
        button->transform().setLocalScale(engine::Vector3(0.0f));
    }
    ShowGotItLater(opening).forget();
}

engine::Task<void> TutorialMiniGamePresenter::ShowGotItLater(unsigned opening) {
    auto self = shared_from_this();
    engine::Weak<UIPopupTutorialMiniGame> view = View();
    co_await engine::delay(GotItDelay);
    auto* button = view ? view->BtnGotIt.get() : nullptr;
    // If the card is bound again during the delay, opening_ goes from 1 to 2; the first wait wakes
    // with 1 and leaves, and only the second shows the button.
    if (!button || opening != opening_) {
        co_return;
    }
    scaleTween_.kill();
    // OutBack goes a little past full size before it settles at 1.
    scaleTween_ = engine::tweenLocalScale(button->transform(), 1.0f, 0.5).setEase(engine::Ease::OutBack);
}

void TutorialMiniGamePresenter::OnGotIt() {
    const game::MiniGameType type = miniGameType;
    // Without an animation the wait is 0.
    const float wait = View()->uiAnimationBase ? View()->uiAnimationBase->DurationOut : 0.0f;
    CloseView();
    // The delayed call holds the manager weakly and the type by value, so it needs nothing from
    // this presenter when it runs.
    std::weak_ptr<framework::IScreenManager> screens = screenManager_;
    // Another tap during the wait replaces the pending call, so the boost screen is not opened
    // twice.
    nextTween_.kill();
    nextTween_ = View()->gameObject().engine().tweens().delayedCall(wait, [screens, type] {
        if (auto manager = screens.lock()) {
            manager->OpenScreen<BoostMiniGamePresenter, BoostMiniGameModel>(std::make_shared<BoostMiniGameModel>(type),
                                                                            true, true)
                .forget();
        }
    });
    // Runs on unscaled time, so a changed game speed does not stretch the wait.
    nextTween_.setUnscaledTime(true);
}

} // namespace game
