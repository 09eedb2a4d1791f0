#include "game/ui/minigame_boost/boost_mini_game_template.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game {

engine::GameObject& UIPopupBoostMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupBoostMiniGame>(parent, "UIPopupBoostMiniGame", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        Dim(view);
        engine::Image& panel = Block(view, "Panel", At({0.5f, 0.5f}, {660.0f, 470.0f}), Colors::PanelLight);
        engine::GameObject& box = panel.gameObject();
        Decor(box, "TitleBar", At({0.5f, 0.0f}, {660.0f, 84.0f}, {0.0f, 42.0f}), Colors::Menu);
        Caption(box, "Title", "Take a boost", At({0.5f, 0.0f}, {480.0f, 70.0f}, {0.0f, 42.0f}), 40.0f);
        TapButton(box, "BtnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-46.0f, 42.0f}), Colors::Attack, 36.0f);
        Caption(box, "Hint", "One boost for this round", At({0.5f, 0.0f}, {560.0f, 44.0f}, {0.0f, 130.0f}), 26.0f,
                Colors::TextDark);
        engine::GameObject& speed = TapButton(box, "BtnBoostSpeed", "Speed x2\n20 s",
                                              At({0.5f, 1.0f}, {260.0f, 170.0f}, {-150.0f, -130.0f}),
                                              Colors::Action, 30.0f);
        Badge(speed, "IconAdsSpeed", "AD", {-6.0f, 4.0f}, Colors::Coin);
        engine::GameObject& freeze = TapButton(box, "BtnBoostFreeze", "Freeze clock\n20 s",
                                               At({0.5f, 1.0f}, {260.0f, 170.0f}, {150.0f, -130.0f}),
                                               Colors::BarFill, 30.0f);
        Badge(freeze, "IconAdsFreeze", "AD", {-6.0f, 4.0f}, Colors::Coin);
        auto& animation = view.addComponent<UIPopupAnimation>();
        animation.MainUIRect = box.getComponent<engine::RectTransform>();
        animation.AnimationTypeIn = UIAnimationType::Scale;
        animation.EaseIn = engine::Ease::OutBack;
        animation.DurationIn = 0.3f;
        animation.AnimationTypeOut = UIAnimationType::Scale;
        animation.EaseOut = engine::Ease::InBack;
        animation.DurationOut = 0.2f;
    });
}

} // namespace game
