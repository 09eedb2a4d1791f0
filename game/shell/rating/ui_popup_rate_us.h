#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/base_view.h"

#include <string>
#include <vector>

namespace game {

// The rate-us popup: a panel with five star buttons (index 0 is one star), a text and a close button. The
// template names the panel "PopupRateUsRect" and its widgets "TxtRate", "Star1" to "Star5" and "BtnClose";
// the view finds them when it is created.
class UIPopupRateUs : public framework::BaseView {
public:
    static constexpr int kStarCount = 5;
    static constexpr const char* kGoldStarKey = "StarGold";
    static constexpr const char* kGrayStarKey = "StarGray";

    engine::Weak<engine::Button> BtnClose;
    std::vector<engine::Weak<engine::Button>> BtnStars;
    engine::Weak<engine::Text> TxtRate;
    std::string SprGoldStar = kGoldStarKey;
    std::string SprGrayStar = kGrayStarKey;
    engine::Weak<engine::RectTransform> PopupRateUsRect;

    // The image of star i, or none when that star is missing or gone.
    engine::Image* StarImage(int index) const;

protected:
    void CreatedHook() override;
};

} // namespace game
