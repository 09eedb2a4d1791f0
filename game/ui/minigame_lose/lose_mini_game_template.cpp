/*
 * Builds the scene objects of the lost mini-game popup: a framed box with a title, three result
 * rows and a back button. The names given here are the ones UIPopupLoseMiniGame::CreatedHook looks
 * up, so a name must be changed in both places.
 */
#include "game/ui/minigame_lose/lose_mini_game_template.h"

#include "engine/core/engine.h"
#include "game/ui/minigame_lose/lose_mini_game_presenter.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupLoseMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupLoseMiniGame>(parent, "UIPopupLoseMiniGame", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {600.0f, 460.0f}, 84.0f, Colors::Attack);
        Caption(box, "Title", "Time's up", At({0.5f, 0.0f}, {300.0f, 70.0f}, {-100.0f, 42.0f}), 40.0f);
        Decor(box, "ImgTitle", At({0.5f, 0.0f}, {220.0f, 56.0f}, {160.0f, 42.0f}), {0.98f, 0.85f, 0.55f, 1.0f});
        // The three rows sit 60 units apart, at 140, 200 and 260.
        ResultRow(box, "Collected", "TxtProgressValue", 140.0f);
        ResultRow(box, "Time", "TxtFinishTimeValue", 200.0f);
        ResultRow(box, "Best", "TxtBestTimeValue", 260.0f);
        TapButton(box, "BtnBack", "Back", At({0.5f, 1.0f}, {240.0f, 86.0f}, {0.0f, -64.0f}), Colors::Menu, 32.0f);
        PopupScaleAnimation(view, box, 0.35f, 0.25f);
    });
}

} // namespace game
