#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class LayoutGroup;
class ScrollList;

// The layout components of an engine that are live (enabled, on an object active in the hierarchy, not being
// destroyed), so the UI's layout pass visits them and nothing else instead of walking every object of every scene.
// Layout groups and scroll lists join in onEnable and leave in onDisable.
class UiLayoutRegistry {
public:
    explicit UiLayoutRegistry(Engine& /*engine*/) {}
    UiLayoutRegistry(const UiLayoutRegistry&) = delete;
    UiLayoutRegistry& operator=(const UiLayoutRegistry&) = delete;
    static UiLayoutRegistry& of(Engine& engine);

    void add(LayoutGroup& group) { groups_.add(&group); }
    void remove(LayoutGroup& group) { groups_.remove(&group, passes_ > 0); }
    void add(ScrollList& list) { lists_.add(&list); }
    void remove(ScrollList& list) { lists_.remove(&list, passes_ > 0); }

    // Applies every live layout group, outer groups before the groups inside them (an outer group sizes the boxes
    // an inner one fills), then refreshes every live scroll list, outer lists first. Components that go live during
    // the pass wait for the next one; components that leave it are skipped.
    void applyLayouts();

    std::size_t layoutGroupCount() const { return groups_.count(); }
    std::size_t scrollListCount() const { return lists_.count(); }

private:
    template <typename T>
    class Entries {
    public:
        void add(T* item) { items_.push_back(item); }
        // During a pass the slot is only emptied, so the pass's indices stay valid.
        void remove(T* item, bool duringPass);
        std::size_t count() const;
        // Outer components first, in the order they joined among equals.
        void sortOuterFirst();
        void dropEmptySlots();
        std::vector<T*>& items() { return items_; }

    private:
        std::vector<T*> items_;
        std::vector<std::pair<std::size_t, T*>> byDepth_;
    };

    Entries<LayoutGroup> groups_;
    Entries<ScrollList> lists_;
    int passes_ = 0;
};

} // namespace engine
