#include "game/ui/minigame_win/win_mini_game_template.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game {

namespace {
using namespace UIStyle;

void WinRow(engine::GameObject& box, const std::string& label, const std::string& valueName, float y) {
    engine::Text& l =
        Caption(box, valueName + "Label", label, At({0.5f, 0.0f}, {240.0f, 44.0f}, {-130.0f, y}), 28.0f,
                Colors::TextDark);
    l.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& v =
        Caption(box, valueName, "", At({0.5f, 0.0f}, {200.0f, 44.0f}, {120.0f, y}), 30.0f, Colors::PanelEdge);
    v.alignment = engine::TextAlignment::MiddleRight;
}
} // namespace

engine::GameObject& UIPopupWinMiniGameTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupWinMiniGame>(parent, "UIPopupWinMiniGame", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        Dim(view);
        engine::Image& panel = Block(view, "Panel", At({0.5f, 0.5f}, {600.0f, 640.0f}), Colors::PanelLight);
        engine::GameObject& box = panel.gameObject();
        Decor(box, "TitleBar", At({0.5f, 0.0f}, {600.0f, 84.0f}, {0.0f, 42.0f}), Colors::Reward);
        Caption(box, "Title", "You win!", At({0.5f, 0.0f}, {300.0f, 70.0f}, {-100.0f, 42.0f}), 40.0f);
        Decor(box, "ImgTitle", At({0.5f, 0.0f}, {220.0f, 56.0f}, {160.0f, 42.0f}), {0.98f, 0.85f, 0.55f, 1.0f});
        WinRow(box, "Collected", "TxtProgressValue", 130.0f);
        WinRow(box, "Time", "TxtFinishTimeValue", 185.0f);
        WinRow(box, "Best", "TxtBestTimeValue", 240.0f);
        Decor(box, "ImgGrade", At({0.5f, 0.0f}, {110.0f, 110.0f}, {0.0f, 335.0f}), Colors::Coin);
        Decor(box, "ImgReward", At({0.5f, 0.0f}, {90.0f, 90.0f}, {-170.0f, 455.0f}), Colors::Action);
        Caption(box, "TxtRewardExpValue", "Exp:0", At({0.5f, 0.0f}, {170.0f, 44.0f}, {-30.0f, 455.0f}), 28.0f,
                Colors::TextDark);
        Decor(box, "CoinIcon", At({0.5f, 0.0f}, {44.0f, 44.0f}, {100.0f, 455.0f}), Colors::Coin);
        Caption(box, "TxtRewardCoinValue", "0", At({0.5f, 0.0f}, {120.0f, 44.0f}, {190.0f, 455.0f}), 30.0f,
                Colors::PanelEdge);
        TapButton(box, "BtnClaim", "Claim", At({0.5f, 1.0f}, {240.0f, 86.0f}, {0.0f, -64.0f}), Colors::Reward, 32.0f);
        auto& animation = view.addComponent<UIPopupAnimation>();
        animation.MainUIRect = box.getComponent<engine::RectTransform>();
        animation.AnimationTypeIn = UIAnimationType::Scale;
        animation.EaseIn = engine::Ease::OutBack;
        animation.DurationIn = 0.35f;
        animation.AnimationTypeOut = UIAnimationType::Scale;
        animation.EaseOut = engine::Ease::InBack;
        animation.DurationOut = 0.25f;
    });
}

} // namespace game
