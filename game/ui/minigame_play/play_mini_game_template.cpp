/*
 * Builds the scene objects of the display during play: the clock, the progress row, the "+1"
 * notice, the frozen-clock mark and the count-down in the middle. UIPopupPlayMiniGame::CreatedHook
 * finds the parts by the names given here, and the presenter then drives them. The texts and the
 * empty bar are only starting values, which ResetDisplay replaces for the mini-game at hand. The
 * notice and the frozen-clock mark start invisible and are shown through their CanvasGroup.
 */
#include "game/ui/minigame_play/play_mini_game_template.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_play/play_mini_game_presenter.h"
#include "game/ui/ui_style.h"

namespace game {

namespace {
// The count-down's one state: "3, 2, 1, go" over 3.5 s.
std::shared_ptr<const engine::AnimatorController> PlayCounterController() {
    // Built on the first call and shared by each view made later; it is handed out as const
    // because one change would reach them all.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "CounterStart";
        // Idle is the default, so nothing counts until the presenter fades to "Counter" by that
        // name. The 3.5 must stay equal to PlayMiniGamePresenter::CountDownSeconds, or play would
        // start before or after the animation ends.
        c->states = {{"Idle", 1.0, true}, {"Counter", 3.5, false}};
        c->defaultState = "Idle";
        c->validate();
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Adds a group that starts invisible and does not block taps. The presenter changes only alpha
// later, so taps still pass through while the object is shown.
engine::CanvasGroup& PlayQuietGroup(engine::GameObject& object) {
    auto& group = object.addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    return group;
}
} // namespace

// Nothing here takes a tap: the rat is played through the heads-up display beneath.
engine::GameObject& UIPopupPlayMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupPlayMiniGame>(parent, "UIPopupPlayMiniGame", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        engine::Image& clock =
            Decor(view, "TimeCounterObject", At({0.5f, 0.0f}, {220.0f, 70.0f}, {0.0f, 130.0f}), Colors::Panel);
        Caption(clock.gameObject(), "TxtTimeCounter", "00:00", Fill(), 40.0f, Colors::Text);
        engine::Image& progress =
            Decor(view, "TimeProgressObject", At({0.5f, 0.0f}, {420.0f, 60.0f}, {0.0f, 205.0f}), Colors::Panel);
        engine::GameObject& row = progress.gameObject();
        Decor(row, "ImgProgressIcon", At({0.0f, 0.5f}, {48.0f, 48.0f}, {32.0f, 0.0f}), Colors::Coin);
        engine::Image& fill = Bar(row, "ProgressBar", "ImgProgressFill", At({0.5f, 0.5f}, {220.0f, 22.0f}, {10.0f, 0.0f}));
        fill.fillAmount = 0.0f;
        Caption(row, "TxtProgress", "0/0", At({1.0f, 0.5f}, {100.0f, 40.0f}, {-55.0f, 0.0f}), 26.0f);
        engine::Image& notice =
            Decor(view, "NoticeProgress", At({0.5f, 0.0f}, {220.0f, 60.0f}, {0.0f, 280.0f}), Colors::Panel);
        // Without this group CreatedHook would have no CanvasGroup to fill, and ShowNotice would
        // return early.
        PlayQuietGroup(notice.gameObject());
        Decor(notice.gameObject(), "ImgNotice", At({0.0f, 0.5f}, {44.0f, 44.0f}, {34.0f, 0.0f}), Colors::Coin);
        Caption(notice.gameObject(), "TxtNotice", "+1", At({1.0f, 0.5f}, {150.0f, 44.0f}, {-80.0f, 0.0f}), 30.0f,
                Colors::Coin);
        engine::Image& freeze =
            Decor(view, "FreezeTime", At({0.5f, 0.0f}, {300.0f, 50.0f}, {0.0f, 70.0f}), {0.3f, 0.75f, 1.0f, 0.85f});
        PlayQuietGroup(freeze.gameObject());
        Caption(freeze.gameObject(), "Label", "Clock frozen", Fill(), 28.0f, Colors::TextDark);
        engine::GameObject& counter = Group(view, "CounterStartAnim", At({0.5f, 0.5f}, {300.0f, 160.0f}));
        // The Animator must sit on the object named "CounterStartAnim", since the view looks for
        // it under that name.
        counter.addComponent<engine::Animator>(PlayCounterController());
        Caption(counter, "Label", "Ready?", Fill(), 72.0f, Colors::Coin);
    });
}

} // namespace game
