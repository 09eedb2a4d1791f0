#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace engine {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children that have a rect transform, in hierarchy order, inside its own box less the padding.
// Children that take less room than the box are placed by childAlignment (the nine anchors texts use): a row moves
// as a whole along its axis and each child across it; a grid moves as one block. The UI system applies every
// live layout group each frame, before pointer events and before drawing (see UiLayoutRegistry); a derived class
// that overrides onEnable or onDisable calls these too.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    // The fraction of the spare room left of (x) and above (y) the children for the alignment: 0, 0.5 or 1.
    Vector2 alignmentFactors() const;

    virtual void applyLayout() = 0;
    // The size that holds every laid-out child with the padding and spacing, as the children are now.
    virtual Vector2 preferredSize() const = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void onEnable() override;
    void onDisable() override;
};

// A row; each child keeps its width and takes the row's height when controlChildHeight is set.
class HorizontalLayoutGroup : public CloneableComponent<HorizontalLayoutGroup, LayoutGroup> {
public:
    bool controlChildHeight = false;
    void applyLayout() override;
    Vector2 preferredSize() const override;
};

// A column; each child keeps its height and takes the column's width when controlChildWidth is set.
class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup, LayoutGroup> {
public:
    bool controlChildWidth = false;
    void applyLayout() override;
    Vector2 preferredSize() const override;
};

// Cells of one size, filled row by row; columns 0 fits as many as the width allows.
class GridLayoutGroup : public CloneableComponent<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 cellSpacing{0.0f, 0.0f};
    int columns = 0;
    void applyLayout() override;
    Vector2 preferredSize() const override;
    int columnCount() const;

private:
    // The size that holds this many cells.
    Vector2 gridSize(int count) const;
};

} // namespace engine
