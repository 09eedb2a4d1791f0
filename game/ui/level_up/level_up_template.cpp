/*
 * Builds the level-up popup: a framed box with the reward line and two claim buttons, one of them
 * badged as paid by an advertisement. UIPopupLevelUp finds its parts by the names given here, so a
 * renamed object also needs a new name in its CreatedHook.
 */
#include "game/ui/level_up/level_up_template.h"

#include "engine/core/engine.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupLevelUpTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupLevelUp>(parent, "UIPopupLevelUp", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {560.0f, 430.0f}, 84.0f, Colors::Action);
        Caption(box, "Title", "Level up!", At({0.5f, 0.0f}, {500.0f, 70.0f}, {0.0f, 42.0f}), 42.0f);
        Caption(box, "Subtitle", "Your baby rats earned", At({0.5f, 0.0f}, {500.0f, 44.0f}, {0.0f, 126.0f}), 28.0f,
                Colors::TextDark);
        Decor(box, "CoinIcon", At({0.5f, 0.0f}, {64.0f, 64.0f}, {-110.0f, 200.0f}), Colors::Coin);
        // The "+0" stands only until the presenter's BindData writes the real reward. Left
        // alignment keeps the number next to the coin at any length.
        engine::Text& value = Caption(box, "TxtRewardValue", "+0", At({0.5f, 0.0f}, {220.0f, 72.0f}, {30.0f, 200.0f}),
                                      56.0f, Colors::PanelEdge);
        value.alignment = engine::TextAlignment::MiddleLeft;
        TapButton(box, "BtnClaim", "Claim", At({0.5f, 1.0f}, {220.0f, 86.0f}, {-125.0f, -70.0f}), Colors::Menu, 32.0f);
        // The two buttons are 220 wide with centres 250 apart, at -125 and 125, which leaves 30
        // units between them.
        engine::GameObject& doubled = TapButton(
            box, "BtnClaimX2", "Claim x2", At({0.5f, 1.0f}, {220.0f, 86.0f}, {125.0f, -70.0f}), Colors::Reward, 32.0f);
        Badge(doubled, "AdBadge", "AD", {-6.0f, 4.0f}, Colors::Coin);
        PopupScaleAnimation(view, box, 0.35f, 0.25f);
    });
}

} // namespace game
