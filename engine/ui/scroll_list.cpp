#include "engine/ui/scroll_list.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollList::ScrollList(const ScrollList& other)
    : CloneableComponent(other), cellHeight(other.cellHeight), spacing(other.spacing), createCell(other.createCell),
      bindCell(other.bindCell), itemCount_(other.itemCount_) {}

void ScrollList::setItemCount(int count) {
    itemCount_ = std::max(0, count);
    rebindAll_ = true;
    setScrollOffset(offset_);
}

float ScrollList::contentHeight() const {
    if (itemCount_ == 0) {
        return 0.0f;
    }
    return static_cast<float>(itemCount_) * (cellHeight + spacing) - spacing;
}

float ScrollList::viewportHeight() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    return rt ? rt->localRect().height : 0.0f;
}

float ScrollList::maxOffset() const {
    return std::max(0.0f, contentHeight() - viewportHeight());
}

void ScrollList::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
}

void ScrollList::scrollToIndex(int index) {
    setScrollOffset(static_cast<float>(index) * (cellHeight + spacing));
}

GameObject* ScrollList::cellAt(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second.get();
}

void ScrollList::release(int index) {
    auto it = visible_.find(index);
    if (GameObject* cell = it->second.get()) {
        cell->setActive(false);
        free_.emplace_back(cell);
    }
    visible_.erase(it);
}

GameObject* ScrollList::acquire() {
    while (!free_.empty()) {
        GameObject* cell = free_.back().get();
        free_.pop_back();
        if (cell) {
            cell->setActive(true);
            return cell;
        }
    }
    return createCell ? &createCell(gameObject()) : nullptr;
}

void ScrollList::refresh() {
    setScrollOffset(offset_);
    const float step = cellHeight + spacing;
    int first = 0;
    int last = -1;
    if (itemCount_ > 0 && step > 0.0f) {
        first = std::clamp(static_cast<int>(std::floor(offset_ / step)), 0, itemCount_ - 1);
        last = std::clamp(static_cast<int>(std::ceil((offset_ + viewportHeight()) / step)) - 1, first, itemCount_ - 1);
    }
    std::vector<int> leaving;
    for (const auto& [index, cell] : visible_) {
        if (index < first || index > last || !cell) {
            leaving.push_back(index);
        }
    }
    for (int index : leaving) {
        release(index);
    }
    const bool rebind = std::exchange(rebindAll_, false);
    for (int index = first; index <= last; ++index) {
        GameObject* cell = cellAt(index);
        const bool fresh = cell == nullptr;
        if (fresh) {
            cell = acquire();
            if (!cell) {
                return;
            }
            visible_[index] = cell;
        }
        if (auto* rt = cell->getComponent<RectTransform>()) {
            const float width = gameObject().getComponent<RectTransform>()
                                    ? gameObject().getComponent<RectTransform>()->localRect().width
                                    : 0.0f;
            rt->placeTopLeft({0.0f, static_cast<float>(index) * step - offset_}, {width, cellHeight});
        }
        if ((fresh || rebind) && bindCell) {
            bindCell(*cell, index);
        }
    }
}

void ScrollList::onBeginDrag(const PointerEventData&) {}

void ScrollList::onDrag(const PointerEventData& event) {
    const auto* rt = gameObject().getComponent<RectTransform>();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    const float scale = c ? c->rootCanvas().scaleFactor() : 1.0f;
    // Dragging up (negative delta) moves the content up, showing later rows.
    setScrollOffset(offset_ - event.delta.y / scale);
}

void ScrollList::onEndDrag(const PointerEventData&) {}

} // namespace engine
