#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <string>

namespace game {

// The floating display over a rat child: its level, the experience bar, the order bubble with the ordered food,
// and the "+v" experience that fades after a feeding.
class RatChildStatus : public engine::CloneableComponent<RatChildStatus> {
public:
    engine::Weak<engine::Image> progressFill;
    engine::Weak<engine::Text> levelText;
    engine::Weak<engine::GameObject> orderBubble;
    engine::Weak<engine::Image> foodImage;
    engine::Weak<engine::Text> orderText; // nothing writes it
    engine::Weak<engine::Text> expText;
    engine::Weak<engine::CanvasGroup> expGroup;
    engine::Weak<engine::GameObject> origin;

    // The bar shows current of total; past level 14 the text reads "Max Level" and the bar is full.
    void SetupStatusUI(std::int32_t current, std::int32_t total, std::int32_t level);
    void ShowOrder(const std::string& foodIcon);
    void HideOrder();
    void ShowExp(std::int32_t value);
    void SetOriginHeight(float height);

private:
    engine::Tween expFade_;
};

} // namespace game
