#pragma once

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

// A vertical list of itemCount items that keeps cells only for the rows in view: a cell that scrolls out is
// deactivated and handed to the next item that scrolls in, bound again to its new index. Dragging scrolls.
// Cells are children of this object, placed from its top left; createCell makes one under the given parent.
// With columns above 1 the items fill rows of that many cells (a grid); with one column each item may have its
// own height (setItemSize).
class ScrollList : public CloneableComponent<ScrollList>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ScrollList() = default;
    ScrollList(const ScrollList& other);

    float cellHeight = 100.0f;
    float spacing = 0.0f;
    std::function<GameObject&(GameObject& parent)> createCell;
    std::function<void(GameObject& cell, int index)> bindCell;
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
    float contentHeight() const;
    float maxOffset() const;

    // Places and binds the cells for the current offset; the UI system calls it each frame.
    void refresh();
    // True once the first refresh has run.
    bool initialized() const { return initialized_; }
    // True while refresh() places and binds cells.
    bool inVisibilityPass() const { return inPass_; }
    // Binds the item's cell again when that item is in view.
    void rebindIfVisible(int index);
    // One item's height; the item's top stays where it is and the items after it move. One column only.
    void setItemSize(int index, float size);
    float itemSize(int index) const;
    // The cell bound to an index, or nullptr when that row is not in view.
    GameObject* cellAt(int index) const;
    // Every cell made so far, visible or waiting in the free list.
    int createdCellCount() const { return static_cast<int>(visible_.size() + free_.size()); }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

private:
    float viewportHeight() const;
    int rowCount() const;
    float rowTop(int row) const;
    float rowHeight(int row) const;
    void release(int index);
    GameObject* acquire(int index);
    void place(GameObject& cell, int index) const;

    int itemCount_ = 0;
    float offset_ = 0.0f;
    bool rebindAll_ = false;
    bool initialized_ = false;
    bool inPass_ = false;
    std::vector<float> sizes_;
    std::map<int, Weak<GameObject>> visible_;
    std::vector<Weak<GameObject>> free_;
};

} // namespace engine
