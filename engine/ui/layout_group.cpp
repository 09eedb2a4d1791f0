/*
 * Places the active children of a row, column or grid inside the owner's padded box. Each
 * applyLayout() first gathers the children with their current sizes, then measures the block they
 * fill, shifts it by the alignment factors and gives each child a top-left position and size. The
 * preferredSize() methods share that measuring but move nothing. Groups join the engine's layout
 * registry when enabled and leave it when disabled.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_registry.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// A child and its size as read before the pass moves anything; the rect is borrowed, not owned.
struct LaidOutChild {
    RectTransform* rect;
    Vector2 size;
};
using LaidOutChildren = std::vector<LaidOutChild>;

Vector2 sizeOf(const Rect& r) {
    return {r.width, r.height};
}

const RectTransform* ownRect(const GameObject& owner) {
    return owner.getComponent<RectTransform>();
}

Vector2 ownSize(const GameObject& owner) {
    const auto* rt = ownRect(owner);
    return rt ? sizeOf(rt->localRect()) : Vector2{0.0f, 0.0f};
}

// The active children that have a rect transform, in hierarchy order, with their sizes as they are now. The
// owner's box is found once for all of them.
void gatherChildren(const GameObject& owner, LaidOutChildren& out) {
    out.clear();
    std::optional<Rect> box;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject& child = owner.child(i);
        if (!child.activeSelf() || child.destroyRequested()) {
            continue;
        }
        auto* rt = child.getComponent<RectTransform>();
        if (!rt) {
            continue;
        }
        if (child.getComponent<Canvas>()) {
            out.push_back({rt, sizeOf(rt->localRect())}); // a canvas may have a box of its own
            continue;
        }
        // Found at the first child that needs it, so an owner with none skips the work; an owner
        // without a rect transform counts as an empty box.
        if (!box) {
            const auto* own = ownRect(owner);
            box = own ? own->localRect() : Rect{};
        }
        out.push_back({rt, sizeOf(rt->localRectIn(*box))});
    }
}

LaidOutChildren gatherChildren(const GameObject& owner) {
    // A list of its own, so measuring never refills the one an applyLayout() on this thread may be
    // looping over.
    LaidOutChildren out;
    gatherChildren(owner, out);
    return out;
}

// One list per thread for the children of the group being applied, so a layout pass allocates nothing.
LaidOutChildren& scratchChildren(const GameObject& owner) {
    // The returned reference holds until the next call on the same thread, which clears and
    // refills the list.
    thread_local LaidOutChildren children;
    gatherChildren(owner, children);
    return children;
}

// The room inside the padding.
Vector2 innerSize(const GameObject& owner, const Padding& padding) {
    // Goes negative when the padding is larger than the box; callers use it as it is.
    return ownSize(owner) - Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

// The size of the children side by side along one axis (0: x, a row; 1: y, a column), with the padding and spacing.
Vector2 stackedSize(const LaidOutChildren& children, const Padding& padding, float spacing, int along) {
    const int across = 1 - along;
    const Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
    Vector2 size{0.0f, 0.0f};
    // Two children of 100x50 and 60x80 in a row, with padding 10 on each side and spacing 5, give
    // 20 + 160 + 5 = 185 along and 80 + 20 = 100 across.
    size[along] = pad[along];
    for (const LaidOutChild& child : children) {
        size[along] += child.size[along];
        size[across] = std::max(size[across], child.size[across]);
    }
    // Without this check, size() - 1 would wrap round to a huge unsigned number for an empty list.
    if (!children.empty()) {
        size[along] += spacing * static_cast<float>(children.size() - 1);
    }
    size[across] += pad[across];
    return size;
}

Vector2 rowSize(const LaidOutChildren& children, const Padding& padding, float spacing) {
    return stackedSize(children, padding, spacing, 0);
}

Vector2 columnSize(const LaidOutChildren& children, const Padding& padding, float spacing) {
    return stackedSize(children, padding, spacing, 1);
}

} // namespace

void LayoutGroup::onEnable() {
    UiLayoutRegistry::of(engine()).add(*this);
}

void LayoutGroup::onDisable() {
    UiLayoutRegistry::of(engine()).remove(*this);
}

Vector2 LayoutGroup::alignmentFactors() const {
    // Relies on the alignment values running row by row, three to a row: value 5 is column 2, row
    // 1, giving factors 1 and 0.5.
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    return {0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
}

void HorizontalLayoutGroup::applyLayout() {
    const LaidOutChildren& children = scratchChildren(gameObject());
    const Vector2 inner = innerSize(gameObject(), padding);
    const Vector2 align = alignmentFactors();
    // rowSize() includes the padding, so it is taken off again to compare with the inner width.
    const float used = rowSize(children, padding, spacing).x - padding.left - padding.right;
    // Children wider than the room make the shift negative: with 100 inside, 140 used and a factor
    // of 0.5, the row starts 20 before the padding edge.
    float x = padding.left + (inner.x - used) * align.x;
    for (const LaidOutChild& child : children) {
        Vector2 s = child.size;
        // Only the height is stretched, so the widths behind `used` and the steps in x still hold;
        // the vertical shift below becomes zero.
        if (controlChildHeight) {
            s.y = inner.y;
        }
        child.rect->placeTopLeft({x, padding.top + (inner.y - s.y) * align.y}, s);
        x += s.x + spacing;
    }
}

void VerticalLayoutGroup::applyLayout() {
    const LaidOutChildren& children = scratchChildren(gameObject());
    const Vector2 inner = innerSize(gameObject(), padding);
    const Vector2 align = alignmentFactors();
    const float used = columnSize(children, padding, spacing).y - padding.top - padding.bottom;
    float y = padding.top + (inner.y - used) * align.y;
    for (const LaidOutChild& child : children) {
        Vector2 s = child.size;
        // Stretches across the column only, leaving the heights that `used` was summed from.
        if (controlChildWidth) {
            s.x = inner.x;
        }
        child.rect->placeTopLeft({padding.left + (inner.x - s.x) * align.x, y}, s);
        y += s.y + spacing;
    }
}

int GridLayoutGroup::columnCount() const {
    if (columns > 0) {
        return columns;
    }
    const float width = ownSize(gameObject()).x - padding.left - padding.right;
    const float step = cellSize.x + cellSpacing.x;
    // The last column has no gap after it, hence the extra one in the sum: a width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The result is at least 1, since
    // applyLayout() divides by it.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / step))) : 1;
}

void GridLayoutGroup::applyLayout() {
    const LaidOutChildren& children = scratchChildren(gameObject());
    const int cols = columnCount();
    // gridSize() counts no more columns than there are children, so two children in a four-column
    // grid are aligned as a block two cells wide.
    const Vector2 block =
        gridSize(static_cast<int>(children.size())) - Vector2{padding.left + padding.right, padding.top + padding.bottom};
    const Vector2 offset = (innerSize(gameObject(), padding) - block) * alignmentFactors();
    int index = 0;
    for (const LaidOutChild& child : children) {
        // With 3 columns, index 5 lands in column 2 of row 1. A short last row starts at the
        // block's left edge and is not aligned by itself.
        const int col = index % cols;
        const int row = index / cols;
        const Vector2 pos{padding.left + offset.x + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
                          padding.top + offset.y + static_cast<float>(row) * (cellSize.y + cellSpacing.y)};
        // Children take the cell size whatever their own was.
        child.rect->placeTopLeft(pos, cellSize);
        ++index;
    }
}

Vector2 HorizontalLayoutGroup::preferredSize() const {
    return rowSize(gatherChildren(gameObject()), padding, spacing);
}

Vector2 VerticalLayoutGroup::preferredSize() const {
    return columnSize(gatherChildren(gameObject()), padding, spacing);
}

Vector2 GridLayoutGroup::preferredSize() const {
    // Only the number of children matters here; without fixed columns the result also depends on
    // the owner's current width.
    return gridSize(static_cast<int>(gatherChildren(gameObject()).size()));
}

Vector2 GridLayoutGroup::gridSize(int count) const {
    const int cols = std::max(1, std::min(columnCount(), std::max(count, 1)));
    // Rounds up: 5 children in 3 columns make (5 + 2) / 3 = 2 rows. No children make no rows,
    // which leaves just the padding.
    const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    // n cells have n - 1 gaps between them; without the zero case an empty span would come out as
    // minus one gap.
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {padding.left + padding.right + span(count == 0 ? 0 : cols, cellSize.x, cellSpacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, cellSpacing.y)};
}

} // namespace engine
