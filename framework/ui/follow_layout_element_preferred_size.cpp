#include "framework/ui/follow_layout_element_preferred_size.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace framework {
namespace {

float clampSize(float value, float min, float max) {
    value = std::max(value, min);
    return max > 0.0f ? std::min(value, max) : value;
}

bool nearlyEqual(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

} // namespace

bool FollowLayoutElementPreferredSize::IsValid() const {
    return target != nullptr && targetRectTransform != nullptr &&
           gameObject().getComponent<engine::RectTransform>() != nullptr;
}

void FollowLayoutElementPreferredSize::update() {
    if (!IsValid()) {
        return;
    }
    auto& own = *gameObject().getComponent<engine::RectTransform>();
    const engine::Vector2 preferred = target->preferredSize();
    const engine::Rect targetRect = targetRectTransform->localRect();
    if (fitWidth) {
        const float width = own.localRect().width;
        const float wanted = own.sizeDelta.x + preferred.x - targetRect.width;
        if (!nearlyEqual(wanted, width)) {
            own.sizeDelta.x += clampSize(wanted, minValue.x, maxValue.x) - width;
        }
    }
    if (fitHeight) {
        const float height = own.localRect().height;
        const float wanted = clampSize(own.sizeDelta.y + preferred.y - targetRect.height, minValue.y, maxValue.y);
        if (!nearlyEqual(wanted, height)) {
            own.sizeDelta.y += wanted - height;
        }
    }
}

} // namespace framework
