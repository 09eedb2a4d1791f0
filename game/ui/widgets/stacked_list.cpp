/*
 * Lays out one list cell by its index and sizes the content to match.
 */
#include "game/ui/widgets/stacked_list.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void StackListCell(engine::GameObject& cell, std::size_t index, float cellHeight, float spacing,
                   engine::RectTransform* content) {
    auto* rect = cell.getComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    const float step = cellHeight + spacing;
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    // The anchors span the content's width, so the negative size insets the cell by spacing on
    // both sides.
    rect->sizeDelta = {-2.0f * spacing, cellHeight};
    // With height 100 and spacing 10, index 2 sits at 10 + 110 * 2 = 230, and the content becomes
    // 340 high.
    rect->anchoredPosition = {0.0f, spacing + step * static_cast<float>(index)};
    if (content) {
        content->sizeDelta.y = spacing + step * static_cast<float>(index + 1);
    }
}

} // namespace game
