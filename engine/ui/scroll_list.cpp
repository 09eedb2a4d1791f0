/*
 * Shows a long list with cells for only the items in view. Changes to the count, the sizes or the
 * offset just update state; refresh, called by the layout pass, then works out the visible range,
 * releases cells that left it, and acquires, places and binds the rest. Items are grouped into
 * lines of perLine() items, and sizes and offsets run along the scroll axis. Released cells are
 * deactivated and kept in free_ for reuse.
 */
#include "engine/ui/scroll_list.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Settings, callbacks, count and sizes are copied, but not the cells or the scroll offset, so a
// copy never shares cells with its source.
ScrollList::ScrollList(const ScrollList& other)
    : CloneableComponent(other), orientation(other.orientation), cellSize(other.cellSize), spacing(other.spacing),
      createCell(other.createCell), bindCell(other.bindCell), columns(other.columns),
      createCellFor(other.createCellFor), canReuse(other.canReuse), itemCount_(other.itemCount_), sizes_(other.sizes_) {
}

// Drops the individual sizes too, so setItemSize must be called again after each change of count.
// Cells in view are bound again at the next refresh, even if the count is the same.
void ScrollList::setItemCount(int count) {
    itemCount_ = std::max(0, count);
    sizes_.clear();
    startsValid_ = false;
    rebindAll_ = true;
    setScrollOffset(offset_);
}

void ScrollList::setItemSize(int index, float size) {
    if (index < 0 || index >= itemCount_) {
        return;
    }
    // The first individual size fills the table with the current cellSize; later changes to
    // cellSize don't reach these entries.
    if (sizes_.empty()) {
        sizes_.assign(static_cast<std::size_t>(itemCount_), cellSize);
    }
    sizes_[static_cast<std::size_t>(index)] = std::max(0.0f, size);
    startsValid_ = false;
    setScrollOffset(offset_);
}

// Individual sizes count only with a single item per line; with more columns each line is cellSize
// long.
float ScrollList::itemSize(int index) const {
    return sizes_.empty() || columns > 1 ? cellSize : sizes_.at(static_cast<std::size_t>(index));
}

int ScrollList::perLine() const {
    return std::max(1, columns);
}

// Rounds up so a partly filled line counts: 10 items in 3 columns give (10 + 2) / 3 = 4 lines.
int ScrollList::lineCount() const {
    return (itemCount_ + perLine() - 1) / perLine();
}

float ScrollList::lineSize(int line) const {
    return columns > 1 ? cellSize : itemSize(line);
}

float ScrollList::lineStart(int line) const {
    if (sizes_.empty() || columns > 1) {
        return static_cast<float>(line) * (cellSize + spacing);
    }
    return starts()[static_cast<std::size_t>(line)];
}

// Running sums, rebuilt only when a size or the spacing has changed. Sizes 100 and 50 with spacing
// 10 give 0, 110, 170; the extra last entry is where a further line would start.
const std::vector<float>& ScrollList::starts() const {
    if (!startsValid_ || startsSpacing_ != spacing) {
        starts_.resize(sizes_.size() + 1);
        starts_[0] = 0.0f;
        for (std::size_t l = 0; l < sizes_.size(); ++l) {
            starts_[l + 1] = starts_[l] + sizes_[l] + spacing;
        }
        startsSpacing_ = spacing;
        startsValid_ = true;
    }
    return starts_;
}

// Binary search, so the test must be false up to some line and true from there on. Returns
// lineCount() when no line passes.
template <typename Test>
int ScrollList::firstLineWhere(Test test) const {
    int low = 0;
    int high = lineCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (test(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

// No spacing follows the last line: 3 lines of 100 with spacing 10 measure 220 + 100 = 320.
float ScrollList::contentSize() const {
    const int lines = lineCount();
    return lines == 0 ? 0.0f : lineStart(lines - 1) + lineSize(lines - 1);
}

float ScrollList::alongAxis(Vector2 size) const {
    return horizontal() ? size.x : size.y;
}

Vector2 ScrollList::onAxes(float along, float across) const {
    return horizontal() ? Vector2{along, across} : Vector2{across, along};
}

float ScrollList::viewportSize() const {
    const auto* rt = gameObject().getComponent<RectTransform>();
    return rt ? alongAxis({rt->localRect().width, rt->localRect().height}) : 0.0f;
}

float ScrollList::maxOffset() const {
    return std::max(0.0f, contentSize() - viewportSize());
}

// The offset is limited here on every change; content shorter than the viewport pins it to 0.
void ScrollList::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
}

void ScrollList::scrollToIndex(int index) {
    setScrollOffset(lineStart(std::clamp(index, 0, std::max(0, itemCount_ - 1)) / perLine()));
}

GameObject* ScrollList::cellAt(int index) const {
    auto it = visible_.find(index);
    return it == visible_.end() ? nullptr : it->second.get();
}

// The index must be in visible_, as the lookup isn't checked. A cell destroyed meanwhile only
// loses its entry.
void ScrollList::release(int index) {
    auto it = visible_.find(index);
    if (GameObject* cell = it->second.get()) {
        cell->setActive(false);
        free_.emplace_back(cell);
    }
    visible_.erase(it);
}

// Tries free cells, the latest released first, before creating one. Gives null when none fits and
// no create callback is set.
GameObject* ScrollList::acquire(int index) {
    free_.erase(std::remove_if(free_.begin(), free_.end(), [](const Weak<GameObject>& c) { return !c; }), free_.end());
    for (auto it = free_.rbegin(); it != free_.rend(); ++it) {
        GameObject* cell = it->get();
        if (!canReuse || canReuse(*cell, index)) {
            // Turns the reverse iterator into the forward one for the same element, which erase
            // needs.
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
    const Rect ownRect = own ? own->localRect() : Rect{};
    const float crossSize = horizontal() ? ownRect.height : ownRect.width;
    const float across = crossSize / static_cast<float>(perLine());
    const int line = index / perLine();
    rt->placeTopLeft(onAxes(lineStart(line) - offset_, static_cast<float>(index % perLine()) * across),
                     onAxes(lineSize(line), across));
}

void ScrollList::rebindIfVisible(int index) {
    if (GameObject* cell = cellAt(index); cell && bindCell) {
        bindCell(*cell, index);
    }
}

void ScrollList::onEnable() {
    UiLayoutRegistry::of(engine()).add(*this);
}

void ScrollList::onDisable() {
    UiLayoutRegistry::of(engine()).remove(*this);
}

void ScrollList::refresh() {
    // A guard object, so the flag is cleared on the early return below as well.
    struct PassFlag {
        bool& flag;
        explicit PassFlag(bool& f) : flag(f) { flag = true; }
        ~PassFlag() { flag = false; }
    } pass(inPass_);
    initialized_ = true;
    // Clamped again because the viewport may have been resized since the offset was set.
    setScrollOffset(offset_);
    const int lines = lineCount();
    const float viewport = viewportSize();
    int firstLine = 0;
    // With no lines these values give an empty range, so all the cells leave and none are placed.
    int lastLine = -1;
    if (lines > 0) {
        // The first line that reaches past the offset (else the last one), then every line after it that starts
        // inside the viewport.
        const float end = offset_ + viewport;
        firstLine =
            std::min(lines - 1, firstLineWhere([&](int line) { return lineStart(line) + lineSize(line) > offset_; }));
        lastLine = std::max(firstLine, firstLineWhere([&](int line) { return lineStart(line) >= end; }) - 1);
    }
    const int first = firstLine * perLine();
    // The last line may be partly filled, so its end is capped at the last item.
    const int last = std::min(itemCount_ - 1, lastLine * perLine() + perLine() - 1);
    // Collected first because release erases from visible_, which must not happen while looping
    // over it. Releasing before acquiring lets a cell that scrolled out serve an item scrolling
    // in.
    std::vector<int> leaving;
    for (const auto& [index, cell] : visible_) {
        if (index < first || index > last || !cell) {
            leaving.push_back(index);
        }
    }
    for (int index : leaving) {
        release(index);
    }
    // Reset before binding, so a setItemCount call made from bindCell still takes effect at the
    // next refresh.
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

// Nothing to remember at the start, as onDrag works from the movement in each event.
void ScrollList::onBeginDrag(const PointerEventData&) {}

void ScrollList::onDrag(const PointerEventData& event) {
    const auto* rt = gameObject().getComponent<RectTransform>();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    // Movement comes in screen pixels and the offset is in canvas units: 30 pixels at scale 2
    // scroll by 15.
    const float scale = c ? c->rootCanvas().scaleFactor() : 1.0f;
    // Dragging up, or left in a horizontal list (a negative delta), moves the content with the pointer, showing
    // later lines.
    setScrollOffset(offset_ - alongAxis(event.delta) / scale);
}

void ScrollList::onEndDrag(const PointerEventData&) {}

} // namespace engine
