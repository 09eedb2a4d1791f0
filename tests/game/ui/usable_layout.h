/*
 * Checks that a screen can be used by touch, reporting each breach as a non-fatal gtest failure so
 * that one run lists them together. ExpectUsableLayout gathers the buttons under a view, tests
 * each one's screen rectangle by itself and then against the other gathered buttons, and ends with
 * the texts. LayoutWithin serves it twice: to leave out a list's cells and to excuse a button
 * nested in another.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_automation.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game::testing {

// Climbs from the object's parent, not the object, so nothing lies within itself and a root object
// gives false.
inline bool LayoutWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// Every shown button under the view lies on a screen of `screen` pixels, can be tapped, and overlaps no other shown
// button (except the cells of `list`, which its viewport clips); every text is large enough to read.
inline void ExpectUsableLayout(engine::GameObject& view, engine::Vector2 screen, const engine::UiAutomation& automation,
                               std::size_t atLeast, const engine::GameObject* list = nullptr) {
    std::vector<engine::Button*> buttons;
    for (auto* button : view.getComponentsInChildren<engine::Button>()) {
        if (!list || !LayoutWithin(button->gameObject(), *list)) {
            buttons.push_back(button);
        }
    }
    // Counted after the cells of `list` are left out, so `atLeast` must not include them. Without
    // this floor a view with no buttons would pass, as the loop would have nothing to check.
    EXPECT_GE(buttons.size(), atLeast);
    for (auto* button : buttons) {
        const std::string name = button->gameObject().name();
        // Every gathered button must have a RectTransform on its own object.
        const engine::Rect box = button->gameObject().getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(box.x, 0.0f) << name;
        EXPECT_GE(box.y, 0.0f) << name;
        EXPECT_LE(box.x + box.width, screen.x) << name;
        EXPECT_LE(box.y + box.height, screen.y) << name;
        EXPECT_GE(std::min(box.width, box.height), 48.0f) << name << " is too small to tap";
        EXPECT_TRUE(automation.isReachable(button->gameObject())) << name << " is covered";
        for (auto* other : buttons) {
            if (other == button || LayoutWithin(button->gameObject(), other->gameObject()) ||
                LayoutWithin(other->gameObject(), button->gameObject())) {
                continue;
            }
            const engine::Rect b = other->gameObject().getComponent<engine::RectTransform>()->screenRect();
            // Edges that touch count as apart: a box from x 0 with width 100 and one starting at x
            // 100 do not overlap. An overlapping pair is reported twice, once from either side.
            const bool apart = b.x >= box.x + box.width || box.x >= b.x + b.width || b.y >= box.y + box.height ||
                               box.y >= b.y + b.height;
            EXPECT_TRUE(apart) << name << " overlaps " << other->gameObject().name() << " " << box.x << "," << box.y
                               << " " << box.width << "x" << box.height << " / " << b.x << "," << b.y << " " << b.width
                               << "x" << b.height;
        }
    }
    // Texts inside `list` are measured too; the exclusion above covers buttons alone.
    for (auto* text : view.getComponentsInChildren<engine::Text>()) {
        EXPECT_GE(text->fontSize, 20.0f) << text->gameObject().name();
    }
}

} // namespace game::testing
