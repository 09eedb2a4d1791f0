#include "engine/ui/scroll_list.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollList::ScrollList(const ScrollList& other)
    : CloneableComponent(other), cellHeight(other.cellHeight), spacing(other.spacing), createCell(other.createCell),
      bindCell(other.bindCell), columns(other.columns), createCellFor(other.createCellFor), canReuse(other.canReuse),
      itemCount_(other.itemCount_), sizes_(other.sizes_) {}

void ScrollList::setItemCount(int count) {
    itemCount_ = std::max(0, count);
    sizes_.clear();
    rebindAll_ = true;
    setScrollOffset(offset_);
}

void ScrollList::setItemSize(int index, float size) {
    if (index < 0 || index >= itemCount_) {
        return;
    }
    if (sizes_.empty()) {
        sizes_.assign(static_cast<std::size_t>(itemCount_), cellHeight);
    }
    sizes_[static_cast<std::size_t>(index)] = std::max(0.0f, size);
    setScrollOffset(offset_);
}

float ScrollList::itemSize(int index) const {
    return sizes_.empty() || columns > 1 ? cellHeight : sizes_.at(static_cast<std::size_t>(index));
}

int ScrollList::rowCount() const {
    const int perRow = std::max(1, columns);
    return (itemCount_ + perRow - 1) / perRow;
}

float ScrollList::rowHeight(int row) const {
    return columns > 1 ? cellHeight : itemSize(row);
}

float ScrollList::rowTop(int row) const {
    if (sizes_.empty() || columns > 1) {
        return static_cast<float>(row) * (cellHeight + spacing);
    }
    float top = 0.0f;
    for (int r = 0; r < row; ++r) {
        top += sizes_[static_cast<std::size_t>(r)] + spacing;
    }
    return top;
}

float ScrollList::contentHeight() const {
    const int rows = rowCount();
    return rows == 0 ? 0.0f : rowTop(rows - 1) + rowHeight(rows - 1);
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
    setScrollOffset(rowTop(std::clamp(index, 0, std::max(0, itemCount_ - 1)) / std::max(1, columns)));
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

GameObject* ScrollList::acquire(int index) {
    free_.erase(std::remove_if(free_.begin(), free_.end(), [](const Weak<GameObject>& c) { return !c; }), free_.end());
    for (auto it = free_.rbegin(); it != free_.rend(); ++it) {
        GameObject* cell = it->get();
        if (!canReuse || canReuse(*cell, index)) {
            free_.erase(std::next(it).base());
            cell->setActive(true);
            return cell;
        }
    }
    if (createCellFor) {
        return &createCellFor(gameObject(), index);
    }
    return createCell ? &createCell(gameObject()) : nullptr;
}

void ScrollList::place(GameObject& cell, int index) const {
    auto* rt = cell.getComponent<RectTransform>();
    if (!rt) {
        return;
    }
    const auto* own = gameObject().getComponent<RectTransform>();
    const int perRow = std::max(1, columns);
    const float width = (own ? own->localRect().width : 0.0f) / static_cast<float>(perRow);
    const int row = index / perRow;
    const float x = static_cast<float>(index % perRow) * width;
    rt->placeTopLeft({x, rowTop(row) - offset_}, {width, rowHeight(row)});
}

void ScrollList::rebindIfVisible(int index) {
    if (GameObject* cell = cellAt(index); cell && bindCell) {
        bindCell(*cell, index);
    }
}

void ScrollList::refresh() {
    struct PassFlag {
        bool& flag;
        explicit PassFlag(bool& f) : flag(f) { flag = true; }
        ~PassFlag() { flag = false; }
    } pass(inPass_);
    initialized_ = true;
    setScrollOffset(offset_);
    const int perRow = std::max(1, columns);
    const int rows = rowCount();
    int firstRow = 0;
    int lastRow = -1;
    for (int row = 0; row < rows; ++row) {
        const float top = rowTop(row);
        if (top + rowHeight(row) <= offset_ && row + 1 < rows) {
            firstRow = row + 1;
            continue;
        }
        if (top >= offset_ + viewportHeight() && row > firstRow) {
            break;
        }
        lastRow = row;
    }
    const int first = firstRow * perRow;
    const int last = std::min(itemCount_ - 1, lastRow * perRow + perRow - 1);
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
            cell = acquire(index);
            if (!cell) {
                return;
            }
            visible_[index] = cell;
        }
        place(*cell, index);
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
