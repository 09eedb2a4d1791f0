/*
 * Builds the scene objects of the how-to card: a framed box with a title, the picture and the
 * button. "ImgReview" and "BtnGotIt" are the names UIPopupTutorialMiniGame::CreatedHook looks up,
 * so they must match there.
 */
#include "game/ui/minigame_tutorial/tutorial_mini_game_template.h"

#include "engine/core/engine.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/popup_frame.h"

namespace game {

engine::GameObject& UIPopupTutorialMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupTutorialMiniGame>(parent, "UIPopupTutorialMiniGame", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Panel", {620.0f, 560.0f}, 84.0f, Colors::Action);
        Caption(box, "TxtTitle", "How to play", At({0.5f, 0.0f}, {560.0f, 70.0f}, {0.0f, 42.0f}), 40.0f);
        Decor(box, "ImgReview", At({0.5f, 0.0f}, {540.0f, 300.0f}, {0.0f, 250.0f}), {0.62f, 0.8f, 0.95f, 1.0f});
        engine::GameObject& gotIt = TapButton(box, "BtnGotIt", "Got it!",
                                              At({0.5f, 1.0f}, {260.0f, 86.0f}, {0.0f, -70.0f}), Colors::Reward, 32.0f);
        // The button's text object is found as "Label" and given its own name here; without such a
        // child the step is skipped.
        if (engine::GameObject* label = gotIt.findChild("Label")) {
            label->setName("TxtGotIt");
        }
        PopupScaleAnimation(view, box, 0.3f, 0.2f);
    });
}

} // namespace game
