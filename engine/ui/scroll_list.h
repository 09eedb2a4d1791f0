#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/pointer_events.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace engine {

// Misuse of a scroll list, such as re-entering it during its own pass.
class ScrollListError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class ScrollOrientation { Vertical, Horizontal };

// A list of itemCount items that keeps cells only for the lines in view: a cell that scrolls out is deactivated and
// handed to the next item that scrolls in, bound again to its new index. Dragging scrolls along the list's axis.
// Cells are children of this object, placed from its top left; createCell makes one under the given parent.
// A vertical list stacks its lines (rows) downwards, a horizontal one its lines (columns) to the right.
// With columns above 1 each line holds that many cells across the axis (a grid): side by side in a vertical list,
// stacked top to bottom in a horizontal one, so a horizontal grid fills a column before the next. With one cell
// per line each item may have its own size along the axis (setItemSize).
class ScrollList : public CloneableComponent<ScrollList>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ScrollList() = default;
    ScrollList(const ScrollList& other);

    ScrollOrientation orientation = ScrollOrientation::Vertical;
    // A line's size along the axis (a row's height, a column's width) unless setItemSize says otherwise.
    float cellSize = 100.0f;
    // Between lines, along the axis.
    float spacing = 0.0f;
    std::function<GameObject&(GameObject& parent)> createCell;
    std::function<void(GameObject& cell, int index)> bindCell;
    // Cells per line, across the axis.
    int columns = 1;
    // Optional: makes the cell for a given item (preferred over createCell), and tells whether a free cell may
    // show that item; a free cell that may not stays free.
    std::function<GameObject&(GameObject& parent, int index)> createCellFor;
    std::function<bool(GameObject& cell, int index)> canReuse;

    int itemCount() const { return itemCount_; }
    // Rebinds every visible cell, since the items behind the indices may have changed.
    void setItemCount(int count);
    float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset);
    void scrollToIndex(int index);
    // Every line and the spacing between them, along the axis.
    float contentSize() const;
    // The list's own extent along the axis.
    float viewportSize() const;
    float maxOffset() const;
    // The part of a size that lies along the axis: its height in a vertical list, its width in a horizontal one.
    float alongAxis(Vector2 size) const;

    // Places and binds the cells for the current offset; the UI system calls it each frame.
    void refresh();
    // True once the first refresh has run.
    bool initialized() const { return initialized_; }
    // True while refresh() places and binds cells.
    bool inVisibilityPass() const { return inPass_; }
    // Binds the item's cell again when that item is in view.
    void rebindIfVisible(int index);
    // One item's size along the axis; the item's start edge stays where it is and the items after it move. Ignored
    // in a grid, whose lines all have cellSize.
    void setItemSize(int index, float size);
    float itemSize(int index) const;
    // The cell bound to an index, or nullptr when that item is not in view.
    GameObject* cellAt(int index) const;
    // Every cell made so far, visible or waiting in the free list.
    int createdCellCount() const { return static_cast<int>(visible_.size() + free_.size()); }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

protected:
    // The UI system refreshes live lists (see UiLayoutRegistry).
    void onEnable() override;
    void onDisable() override;

private:
    bool horizontal() const { return orientation == ScrollOrientation::Horizontal; }
    int perLine() const;
    int lineCount() const;
    float lineStart(int line) const;
    float lineSize(int line) const;
    // A point or size given along and across the axis, in x and y.
    Vector2 onAxes(float along, float across) const;
    const std::vector<float>& starts() const;
    // The first line for which the test holds, for a test that holds from some line on; lineCount() when none.
    template <typename Test>
    int firstLineWhere(Test test) const;
    void release(int index);
    GameObject* acquire(int index);
    void place(GameObject& cell, int index) const;

    int itemCount_ = 0;
    float offset_ = 0.0f;
    bool rebindAll_ = false;
    bool initialized_ = false;
    bool inPass_ = false;
    std::vector<float> sizes_;
    // Where each line starts when items have their own sizes: sums kept from the top, rebuilt after a size or the
    // spacing changes, so placing and finding the lines in view does not add up every line before them.
    mutable std::vector<float> starts_;
    mutable float startsSpacing_ = 0.0f;
    mutable bool startsValid_ = false;
    std::map<int, Weak<GameObject>> visible_;
    std::vector<Weak<GameObject>> free_;
};

} // namespace engine
