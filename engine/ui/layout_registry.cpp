/*
 * Runs the UI's layout pass over two separate sets of raw pointers, one for layout groups and one
 * for scroll lists, held as an extension of the engine. Groups are applied before lists are
 * refreshed, so a list sees its box as the groups left it. A counter of running passes decides how
 * a removal is handled, and emptied slots are dropped when the outermost pass ends.
 */
#include "engine/ui/layout_registry.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_list.h"

#include <algorithm>

namespace engine {
namespace {

std::size_t depthOf(const Component& component) {
    std::size_t depth = 0;
    for (const GameObject* o = component.gameObject().parent(); o; o = o->parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

UiLayoutRegistry& UiLayoutRegistry::of(Engine& engine) {
    return engine.extension<UiLayoutRegistry>();
}

template <typename T>
void UiLayoutRegistry::Entries<T>::remove(T* item, bool duringPass) {
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) {
        return;
    }
    if (duringPass) {
        *it = nullptr;
    } else {
        items_.erase(it);
    }
}

template <typename T>
std::size_t UiLayoutRegistry::Entries<T>::count() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](T* item) { return item; }));
}

// Needs a set without empty slots, as each item is dereferenced; applyLayouts calls it only when
// no pass is running. Depths are worked out once per item up front, so the comparisons don't walk
// the parents.
template <typename T>
void UiLayoutRegistry::Entries<T>::sortOuterFirst() {
    byDepth_.clear();
    for (T* item : items_) {
        byDepth_.emplace_back(depthOf(*item), item);
    }
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i] = byDepth_[i].second;
    }
}

template <typename T>
void UiLayoutRegistry::Entries<T>::dropEmptySlots() {
    std::erase(items_, nullptr);
}

// The template bodies live here while the header's inline functions call them from other sources,
// so both instantiations are needed to link.
template class UiLayoutRegistry::Entries<LayoutGroup>;
template class UiLayoutRegistry::Entries<ScrollList>;

void UiLayoutRegistry::applyLayouts() {
    struct Pass {
        UiLayoutRegistry& registry;
        explicit Pass(UiLayoutRegistry& r) : registry(r) { ++registry.passes_; }
        ~Pass() {
            if (--registry.passes_ == 0) {
                registry.groups_.dropEmptySlots();
                registry.lists_.dropEmptySlots();
            }
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };
    // A nested call must not sort: that would move items under the outer loop's index and
    // dereference emptied slots.
    if (passes_ == 0) {
        groups_.sortOuterFirst();
        lists_.sortOuterFirst();
    }
    Pass pass(*this);
    // By index and up to the count at the start: a layout may enable or disable other layout components.
    const std::size_t groupCount = groups_.items().size();
    for (std::size_t i = 0; i < groupCount; ++i) {
        // The vector is read afresh on each turn, because a component that joins during
        // applyLayout may reallocate it.
        if (LayoutGroup* group = groups_.items()[i]; group && group->isActiveAndEnabled()) {
            group->applyLayout();
        }
    }
    const std::size_t listCount = lists_.items().size();
    for (std::size_t i = 0; i < listCount; ++i) {
        if (ScrollList* list = lists_.items()[i]; list && list->isActiveAndEnabled()) {
            list->refresh();
        }
    }
}

} // namespace engine
