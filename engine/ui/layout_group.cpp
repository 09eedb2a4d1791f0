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

} // namespace

void HorizontalLayoutGroup::applyLayout() {
    const Vector2 size = ownSize(gameObject());
    float x = padding.left;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        Vector2 s = childSize(*rt);
        if (controlChildHeight) {
            s.y = size.y - padding.top - padding.bottom;
        }
        rt->placeTopLeft({x, padding.top}, s);
        x += s.x + spacing;
    }
}

void VerticalLayoutGroup::applyLayout() {
    const Vector2 size = ownSize(gameObject());
    float y = padding.top;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        Vector2 s = childSize(*rt);
        if (controlChildWidth) {
            s.x = size.x - padding.left - padding.right;
        }
        rt->placeTopLeft({padding.left, y}, s);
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
    int index = 0;
    for (RectTransform* rt : laidOutChildren(gameObject())) {
        const int col = index % cols;
        const int row = index / cols;
        const Vector2 pos{padding.left + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
                          padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y)};
        rt->placeTopLeft(pos, cellSize);
        ++index;
    }
}

} // namespace engine
