/*
 * Builds the boost popup's view under a parent: a 660 by 470 panel with a title, a close button, a
 * hint and two boost buttons, each carrying an "AD" badge. SceneLayouts::View takes the root's
 * name and a lambda that fills it, and the finished view is returned by reference. Only layout
 * happens here; no click is handled.
 */
#include "game/ui/minigame_boost/boost_mini_game_template.h"

#include "engine/core/engine.h"
#include "game/ui/minigame_boost/boost_mini_game_presenter.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupBoostMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupBoostMiniGame>(parent, "UIPopupBoostMiniGame", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {660.0f, 470.0f}, 84.0f, Colors::Menu);
        Caption(box, "Title", "Take a boost", At({0.5f, 0.0f}, {480.0f, 70.0f}, {0.0f, 42.0f}), 40.0f);
        TapButton(box, "BtnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-46.0f, 42.0f}), Colors::Attack, 36.0f);
        Caption(box, "Hint", "One boost for this round", At({0.5f, 0.0f}, {560.0f, 44.0f}, {0.0f, 130.0f}), 26.0f,
                Colors::TextDark);
        // The two buttons mirror each other at -150 and 150. Their centres are 300 apart and each
        // is 260 wide, which leaves a gap of 40.
        engine::GameObject& speed =
            TapButton(box, "BtnBoostSpeed", "Speed x2\n20 s", At({0.5f, 1.0f}, {260.0f, 170.0f}, {-150.0f, -130.0f}),
                      Colors::Action, 30.0f);
        Badge(speed, "IconAdsSpeed", "AD", {-6.0f, 4.0f}, Colors::Coin);
        engine::GameObject& freeze =
            TapButton(box, "BtnBoostFreeze", "Freeze clock\n20 s",
                      At({0.5f, 1.0f}, {260.0f, 170.0f}, {150.0f, -130.0f}), Colors::BarFill, 30.0f);
        Badge(freeze, "IconAdsFreeze", "AD", {-6.0f, 4.0f}, Colors::Coin);
        PopupScaleAnimation(view, box, 0.3f, 0.2f);
    });
}

} // namespace game
