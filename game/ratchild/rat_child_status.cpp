/*
 * Writes the values handed over by the rat child into its floating display. The elements are weak
 * references and a missing one is skipped; the running fade is the one piece of state kept here.
 */
#include "game/ratchild/rat_child_status.h"

#include "engine/tween/tween_shortcuts.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void RatChildStatus::SetupStatusUI(std::int32_t current, std::int32_t total, std::int32_t level) {
    auto* fill = progressFill.get();
    auto* text = levelText.get();
    // From level 15 on, current and total are ignored.
    if (level > 14) {
        if (text) {
            text->text = "Max Level";
        }
        if (fill) {
            fill->fillAmount = 1.0f;
        }
        return;
    }
    if (fill) {
        // A total of zero gives an empty bar instead of a division by zero. 30 of 120 fills a
        // quarter, and 150 of 120 is clamped to full.
        const float ratio = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
        fill->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    }
    if (text) {
        text->text = "等级 " + std::to_string(level);
    }
}

void RatChildStatus::ShowOrder(const std::string& foodIcon) {
    if (auto* image = foodImage.get()) {
        image->spriteKey = foodIcon;
    }
    if (auto* bubble = orderBubble.get()) {
        bubble->setActive(true);
    }
}

void RatChildStatus::HideOrder() {
    if (auto* bubble = orderBubble.get()) {
        bubble->setActive(false);
    }
}

void RatChildStatus::ShowExp(std::int32_t value) {
    if (auto* text = expText.get()) {
        text->text = fmt::format("+{0}", value);
    }
    auto* group = expGroup.get();
    if (!group) {
        return;
    }
    // The old fade would otherwise go on lowering the alpha and hide the group during the new
    // display.
    expFade_.kill();
    group->gameObject().setActive(true);
    group->alpha = 1.0f;
    engine::Weak<engine::CanvasGroup> weak(group);
    // The callback checks a weak reference because the group may be gone after the second has
    // passed.
    expFade_ = engine::tweenAlpha(*group, 0.0f, 1.0).onComplete([weak] {
        if (auto* g = weak.get()) {
            g->gameObject().setActive(false);
        }
    });
}

void RatChildStatus::SetOriginHeight(float height) {
    if (auto* o = origin.get()) {
        auto p = o->transform().localPosition();
        p.y = height;
        o->transform().setLocalPosition(p);
    }
}

} // namespace game
