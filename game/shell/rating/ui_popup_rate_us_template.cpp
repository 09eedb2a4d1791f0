/*
 * Builds the rate-us popup's view in code and keeps its stars coloured. The template names the
 * stars Star1 upwards and gives each a sprite key, a matching first colour and a tint component.
 * From then on the component derives the colour from the key, so whoever changes the rating swaps
 * keys and leaves colours alone.
 */
#include "game/shell/rating/ui_popup_rate_us_template.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/shell/rating/ui_popup_rate_us.h"
#include "game/shell/scenes/scene_layouts.h"

#include <string>

namespace game {
namespace {

constexpr engine::Color kLitStar{1.0f, 0.78f, 0.15f, 1.0f};
constexpr engine::Color kUnlitStar{0.42f, 0.44f, 0.5f, 1.0f};
constexpr float kStarSize = 76.0f;
constexpr float kStarSpacing = 92.0f;

// No star pictures are loaded, so a star shows its sprite by colour: the presenter only swaps sprite keys.
class StarTint : public engine::CloneableComponent<StarTint> {
public:
    // Compares keys on every late update instead of waiting for a change, so a swapped key needs
    // no notification. A key other than the view's gold one counts as unlit.
    void lateUpdate() override {
        auto* image = gameObject().getComponent<engine::Image>();
        const auto* view = gameObject().getComponentInParent<UIPopupRateUs>(true);
        if (image && view) {
            image->color = image->spriteKey == view->SprGoldStar ? kLitStar : kUnlitStar;
        }
    }
};

} // namespace

engine::GameObject& UIPopupRateUsTemplate(engine::GameObject& parent) {
    using namespace SceneLayouts;
    return View<UIPopupRateUs>(parent, "UIPopupRateUs", [](engine::GameObject& o) {
        DrawOnTop(o);
        engine::GameObject& panel = Panel(o, "PopupRateUsRect", At({0.5f, 0.5f}, {560.0f, 300.0f}));
        Label(panel, "TxtRate", "Enjoying the game? Rate us!", At({0.5f, 0.0f}, {480.0f, 50.0f}, {0.0f, 95.0f}), 30.0f);
        for (int i = 1; i <= UIPopupRateUs::kStarCount; ++i) {
            // Centres the row on the middle star: with five stars the middle index is 3, so the
            // offsets run -184, -92, 0, 92, 184. The integer division needs an odd count to stay
            // centred.
            const float x = static_cast<float>(i - (UIPopupRateUs::kStarCount + 1) / 2) * kStarSpacing;
            engine::GameObject& star =
                Button(panel, "Star" + std::to_string(i), "", At({0.5f, 0.5f}, {kStarSize, kStarSize}, {x, 45.0f}),
                       i <= 3 ? kLitStar : kUnlitStar);
            // The first three show lit: the popup opens with three stars.
            star.getComponent<engine::Image>()->spriteKey =
                i <= 3 ? UIPopupRateUs::kGoldStarKey : UIPopupRateUs::kGrayStarKey;
            star.addComponent<StarTint>();
        }
        Button(panel, "BtnClose", "Close", At({1.0f, 0.0f}, {90.0f, 40.0f}, {-55.0f, 30.0f}), Colors::Neutral, 20.0f);
    });
}

} // namespace game
