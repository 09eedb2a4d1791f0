/*
 * Builds the win popup's object tree: a framed box with a title, three result rows, the grade, a
 * reward line and the Claim button. The object names are the contract with
 * UIPopupWinMiniGame::CreatedHook, which finds its widgets by them. The texts set here are
 * placeholders until the presenter binds a result.
 */
#include "game/ui/minigame_win/win_mini_game_template.h"

#include "engine/core/engine.h"
#include "game/ui/minigame_win/win_mini_game_presenter.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupWinMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupWinMiniGame>(parent, "UIPopupWinMiniGame", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {600.0f, 640.0f}, 84.0f, Colors::Reward);
        Caption(box, "Title", "You win!", At({0.5f, 0.0f}, {300.0f, 70.0f}, {-100.0f, 42.0f}), 40.0f);
        Decor(box, "ImgTitle", At({0.5f, 0.0f}, {220.0f, 56.0f}, {160.0f, 42.0f}), {0.98f, 0.85f, 0.55f, 1.0f});
        // The third argument names the value text the view looks up; the second is the label the
        // player sees. Rows are 55 units apart.
        ResultRow(box, "Collected", "TxtProgressValue", 130.0f);
        ResultRow(box, "Time", "TxtFinishTimeValue", 185.0f);
        ResultRow(box, "Best", "TxtBestTimeValue", 240.0f);
        Decor(box, "ImgGrade", At({0.5f, 0.0f}, {110.0f, 110.0f}, {0.0f, 335.0f}), Colors::Coin);
        // The reward picture, experience, coin icon and coin count share y 455 and so form one
        // line.
        Decor(box, "ImgReward", At({0.5f, 0.0f}, {90.0f, 90.0f}, {-170.0f, 455.0f}), Colors::Action);
        Caption(box, "TxtRewardExpValue", "Exp:0", At({0.5f, 0.0f}, {170.0f, 44.0f}, {-30.0f, 455.0f}), 28.0f,
                Colors::TextDark);
        Decor(box, "CoinIcon", At({0.5f, 0.0f}, {44.0f, 44.0f}, {100.0f, 455.0f}), Colors::Coin);
        Caption(box, "TxtRewardCoinValue", "0", At({0.5f, 0.0f}, {120.0f, 44.0f}, {190.0f, 455.0f}), 30.0f,
                Colors::PanelEdge);
        // Anchored to the opposite edge from the rest, so it keeps its distance from that edge if
        // the box height changes.
        TapButton(box, "BtnClaim", "Claim", At({0.5f, 1.0f}, {240.0f, 86.0f}, {0.0f, -64.0f}), Colors::Reward, 32.0f);
        PopupScaleAnimation(view, box, 0.35f, 0.25f);
    });
}

} // namespace game
