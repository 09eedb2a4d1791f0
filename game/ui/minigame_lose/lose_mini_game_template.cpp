#include "game/ui/minigame_lose/lose_mini_game_template.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game {

namespace {
using namespace UIStyle;

void LoseRow(engine::GameObject& box, const std::string& label, const std::string& valueName, float y) {
    engine::Text& l =
        Caption(box, valueName + "Label", label, At({0.5f, 0.0f}, {240.0f, 44.0f}, {-130.0f, y}), 28.0f,
                Colors::TextDark);
    l.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& v =
        Caption(box, valueName, "", At({0.5f, 0.0f}, {200.0f, 44.0f}, {120.0f, y}), 30.0f, Colors::PanelEdge);
    v.alignment = engine::TextAlignment::MiddleRight;
}
} // namespace

engine::GameObject& UIPopupLoseMiniGameTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupLoseMiniGame>(parent, "UIPopupLoseMiniGame", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        Dim(view);
        engine::Image& panel = Block(view, "Panel", At({0.5f, 0.5f}, {600.0f, 460.0f}), Colors::PanelLight);
        engine::GameObject& box = panel.gameObject();
        Decor(box, "TitleBar", At({0.5f, 0.0f}, {600.0f, 84.0f}, {0.0f, 42.0f}), Colors::Attack);
        Caption(box, "Title", "Time's up", At({0.5f, 0.0f}, {300.0f, 70.0f}, {-100.0f, 42.0f}), 40.0f);
        Decor(box, "ImgTitle", At({0.5f, 0.0f}, {220.0f, 56.0f}, {160.0f, 42.0f}), {0.98f, 0.85f, 0.55f, 1.0f});
        LoseRow(box, "Collected", "TxtProgressValue", 140.0f);
        LoseRow(box, "Time", "TxtFinishTimeValue", 200.0f);
        LoseRow(box, "Best", "TxtBestTimeValue", 260.0f);
        TapButton(box, "BtnBack", "Back", At({0.5f, 1.0f}, {240.0f, 86.0f}, {0.0f, -64.0f}), Colors::Menu, 32.0f);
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
