#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/pointer_events.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

// A vertical list of itemCount rows of one height that keeps cells only for the rows in view: a cell that scrolls
// out is deactivated and handed to the next row that scrolls in, bound again to its new index. Dragging scrolls.
// Cells are children of this object, placed from its top left; createCell makes one under the given parent.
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
    // The cell bound to an index, or nullptr when that row is not in view.
    GameObject* cellAt(int index) const;
    // Every cell made so far, visible or waiting in the free list.
    int createdCellCount() const { return static_cast<int>(visible_.size() + free_.size()); }

    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

private:
    float viewportHeight() const;
    void release(int index);
    GameObject* acquire();

    int itemCount_ = 0;
    float offset_ = 0.0f;
    bool rebindAll_ = false;
    std::map<int, Weak<GameObject>> visible_;
    std::vector<Weak<GameObject>> free_;
};

} // namespace engine
