#include "engine/ui/layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<RectTransform*> laidOutChildren(const GameObject& owner) {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject& child = owner.child(i);
        if (child.activeSelf() && !child.destroyRequested()) {
            if (auto* rt = child.getComponent<RectTransform>()) {
                out.push_back(rt);
            }
        }
    }
    return out;
}

Vector2 ownSize(const GameObject& owner) {
    const auto* rt = owner.getComponent<RectTransform>();
    if (!rt) {
        return {0.0f, 0.0f};
    }
    const Rect r = rt->localRect();
    return {r.width, r.height};
}

Vector2 childSize(const RectTransform& rt) {
    const Rect r = rt.localRect();
    return {r.width, r.height};
}

// The room inside the padding.
Vector2 innerSize(const GameObject& owner, const Padding& padding) {
    return ownSize(owner) - Vector2{padding.left + padding.right, padding.top + padding.bottom};
}

} // namespace

Vector2 LayoutGroup::alignmentFactors() const {
    const int column = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    return {0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};
}

void HorizontalLayoutGroup::applyLayout() {
    const Vector2 inner = innerSize(gameObject(), padding);
    const Vector2 align = alignmentFactors();
    const float used = preferredSize().x - padding.left - padding.right;
    float x = padding.left + (inner.x - used) * align.x;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        Vector2 s = childSize(*rt);
        if (controlChildHeight) {
            s.y = inner.y;
        }
        rt->placeTopLeft({x, padding.top + (inner.y - s.y) * align.y}, s);
        x += s.x + spacing;
    }
}

void VerticalLayoutGroup::applyLayout() {
    const Vector2 inner = innerSize(gameObject(), padding);
    const Vector2 align = alignmentFactors();
    const float used = preferredSize().y - padding.top - padding.bottom;
    float y = padding.top + (inner.y - used) * align.y;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        Vector2 s = childSize(*rt);
        if (controlChildWidth) {
            s.x = inner.x;
        }
        rt->placeTopLeft({padding.left + (inner.x - s.x) * align.x, y}, s);
        y += s.y + spacing;
    }
}

int GridLayoutGroup::columnCount() const {
    if (columns > 0) {
        return columns;
    }
    const float width = ownSize(gameObject()).x - padding.left - padding.right;
    const float step = cellSize.x + cellSpacing.x;
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / step))) : 1;
}

void GridLayoutGroup::applyLayout() {
    const int cols = columnCount();
    const Vector2 block = preferredSize() - Vector2{padding.left + padding.right, padding.top + padding.bottom};
    const Vector2 offset = (innerSize(gameObject(), padding) - block) * alignmentFactors();
    int index = 0;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        const int col = index % cols;
        const int row = index / cols;
        const Vector2 pos{padding.left + offset.x + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
                          padding.top + offset.y + static_cast<float>(row) * (cellSize.y + cellSpacing.y)};
        rt->placeTopLeft(pos, cellSize);
        ++index;
    }
}

Vector2 HorizontalLayoutGroup::preferredSize() const {
    const auto children = laidOutChildren(gameObject());
    Vector2 size{padding.left + padding.right, 0.0f};
    for (RectTransform* rt : children) {
        const Vector2 s = childSize(*rt);
        size.x += s.x;
        size.y = std::max(size.y, s.y);
    }
    if (!children.empty()) {
        size.x += spacing * static_cast<float>(children.size() - 1);
    }
    size.y += padding.top + padding.bottom;
    return size;
}

Vector2 VerticalLayoutGroup::preferredSize() const {
    const auto children = laidOutChildren(gameObject());
    Vector2 size{0.0f, padding.top + padding.bottom};
    for (RectTransform* rt : children) {
        const Vector2 s = childSize(*rt);
        size.y += s.y;
        size.x = std::max(size.x, s.x);
    }
    if (!children.empty()) {
        size.y += spacing * static_cast<float>(children.size() - 1);
    }
    size.x += padding.left + padding.right;
    return size;
}

Vector2 GridLayoutGroup::preferredSize() const {
    const auto count = static_cast<int>(laidOutChildren(gameObject()).size());
    const int cols = std::max(1, std::min(columnCount(), std::max(count, 1)));
    const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {padding.left + padding.right + span(count == 0 ? 0 : cols, cellSize.x, cellSpacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, cellSpacing.y)};
}

} // namespace engine
