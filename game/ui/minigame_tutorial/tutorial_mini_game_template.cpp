#include "game/ui/minigame_tutorial/tutorial_mini_game_template.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/minigame_tutorial/tutorial_mini_game_presenter.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game {

engine::GameObject& UIPopupTutorialMiniGameTemplate(engine::GameObject& parent) {
    using namespace UIStyle;
    return SceneLayouts::View<UIPopupTutorialMiniGame>(parent, "UIPopupTutorialMiniGame", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        Dim(view);
        engine::Image& panel = Block(view, "Panel", At({0.5f, 0.5f}, {620.0f, 560.0f}), Colors::PanelLight);
        engine::GameObject& box = panel.gameObject();
        Decor(box, "TitleBar", At({0.5f, 0.0f}, {620.0f, 84.0f}, {0.0f, 42.0f}), Colors::Action);
        Caption(box, "TxtTitle", "How to play", At({0.5f, 0.0f}, {560.0f, 70.0f}, {0.0f, 42.0f}), 40.0f);
        Decor(box, "ImgReview", At({0.5f, 0.0f}, {540.0f, 300.0f}, {0.0f, 250.0f}), {0.62f, 0.8f, 0.95f, 1.0f});
        engine::GameObject& gotIt =
            TapButton(box, "BtnGotIt", "Got it!", At({0.5f, 1.0f}, {260.0f, 86.0f}, {0.0f, -70.0f}), Colors::Reward,
                      32.0f);
        if (engine::GameObject* label = gotIt.findChild("Label")) {
            label->setName("TxtGotIt");
        }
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
