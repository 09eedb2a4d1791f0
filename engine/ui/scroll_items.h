#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The items behind a scroll list: every change tells the list its new count, which rebinds the cells in view.
template <typename T>
class ScrollItems {
public:
    void attach(ScrollList& list) { list_ = &list; }

    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t index) const { return items_.at(index); }
    const std::vector<T>& items() const { return items_; }

    void resetItems(std::vector<T> items) {
        items_ = std::move(items);
        changed();
    }
    void add(T item) {
        items_.push_back(std::move(item));
        changed();
    }
    void insert(std::size_t index, T item) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(item));
        changed();
    }
    void clear() { resetItems({}); }

private:
    void changed() {
        if (ScrollList* list = list_.get()) {
            list->setItemCount(static_cast<int>(items_.size()));
        }
    }

    std::vector<T> items_;
    Weak<ScrollList> list_;
};

} // namespace engine
