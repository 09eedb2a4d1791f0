#pragma once

#include "engine/scene/component.h"

namespace game {

// Keeps a scrolling list's content as tall as the grid of cells on it needs, so the list scrolls over every cell
// (the grid on the same object places the cells; this sizes the box that holds them).
class GridContentFitter : public engine::CloneableComponent<GridContentFitter> {
protected:
    void lateUpdate() override;
};

} // namespace game
