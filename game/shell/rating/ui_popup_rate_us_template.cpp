#include "game/shell/rating/ui_popup_rate_us_template.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/shell/rating/ui_popup_rate_us.h"
#include "game/shell/scenes/scene_layouts.h"

#include <string>

namespace game {

engine::GameObject& UIPopupRateUsTemplate(engine::GameObject& parent) {
    using namespace SceneLayouts;
    return View<UIPopupRateUs>(parent, "UIPopupRateUs", [](engine::GameObject& o) {
        engine::GameObject& panel = o.engine().createObject("PopupRateUsRect", &o);
        panel.addComponent<engine::RectTransform>();
        Label(panel, "TxtRate", "Enjoying the game? Rate us!");
        for (int i = 1; i <= UIPopupRateUs::kStarCount; ++i) {
            // The first three show lit: the popup opens with three stars.
            Button(panel, "Star" + std::to_string(i), "").getComponent<engine::Image>()->spriteKey =
                i <= 3 ? UIPopupRateUs::kGoldStarKey : UIPopupRateUs::kGrayStarKey;
        }
        Button(panel, "BtnClose", "Close");
    });
}

} // namespace game
