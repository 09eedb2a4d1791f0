/*
 * Finds the popup's widgets by name under its panel and gives bounds-checked access to the star
 * images. Without the panel the lookups yield nothing, so the other references stay as they were
 * and the star list is filled with empty entries.
 */
#include "game/shell/rating/ui_popup_rate_us.h"

#include "engine/scene/game_object.h"

#include <string>

namespace game {

void UIPopupRateUs::CreatedHook() {
    auto* panel = gameObject().findChild("PopupRateUsRect");
    auto find = [panel](const std::string& name) { return panel ? panel->findChild(name) : nullptr; };
    if (panel) {
        PopupRateUsRect = panel->getComponent<engine::RectTransform>();
    }
    if (auto* o = find("BtnClose")) {
        BtnClose = o->getComponent<engine::Button>();
    }
    if (auto* o = find("TxtRate")) {
        TxtRate = o->getComponent<engine::Text>();
    }
    BtnStars.clear();
    for (int i = 1; i <= kStarCount; ++i) {
        auto* star = find("Star" + std::to_string(i));
        // A missing star still takes a place, so the index keeps matching the rating: without
        // Star2, Star3 stays at index 2.
        BtnStars.emplace_back(star ? star->getComponent<engine::Button>() : nullptr);
    }
}

engine::Image* UIPopupRateUs::StarImage(int index) const {
    // Callers may pass any index; one outside the list gives null, as a missing star does.
    if (index < 0 || index >= static_cast<int>(BtnStars.size())) {
        return nullptr;
    }
    auto* button = BtnStars[static_cast<std::size_t>(index)].get();
    return button ? button->gameObject().getComponent<engine::Image>() : nullptr;
}

} // namespace game
