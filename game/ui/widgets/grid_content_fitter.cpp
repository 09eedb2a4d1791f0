/*
 * Copies the preferred height of the grid on the same object into its rect in lateUpdate, leaving
 * the width alone.
 */
#include "game/ui/widgets/grid_content_fitter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

void GridContentFitter::lateUpdate() {
    auto* grid = gameObject().getComponent<engine::GridLayoutGroup>();
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    // With either component missing, the size stays as it is.
    if (grid && rect) {
        rect->sizeDelta.y = grid->preferredSize().y;
    }
}

} // namespace game
