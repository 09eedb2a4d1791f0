/*
 * Checks which layout groups and scroll lists the registry applies in a layout pass, and in what
 * order. Each test builds a small tree of boxes, gives some of them groups or lists, calls
 * updateLayout and compares the resulting rectangles. Padding and alignment are chosen so that an
 * applied group leaves a position that differs from the one the box was given, which makes a
 * skipped or late group visible.
 */
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_registry.h"
#include "engine/ui/scroll_list.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

class LayoutRegistry : public ::testing::Test, public enginetest::UiFixture {
protected:
    static Rect rectOf(GameObject& o) { return o.getComponent<RectTransform>()->localRect(); }
    UiLayoutRegistry& registry() { return UiLayoutRegistry::of(engine); }
};

// The inner group is made first, but the outer one sizes the row it fills: one pass must see the outer's work.
TEST_F(LayoutRegistry, OuterGroupsApplyBeforeTheGroupsInsideThemWhateverTheOrderTheyCameIn) {
    GameObject& column = box("column", canvasObject, {0, 0}, {400, 300}, false);
    GameObject& row = box("row", column, {0, 0}, {100, 50}, false);
    GameObject& cell = box("cell", row, {0, 0}, {40, 50});
    auto& inner = row.addComponent<HorizontalLayoutGroup>();
    inner.childAlignment = TextAlignment::UpperRight;
    column.addComponent<VerticalLayoutGroup>().controlChildWidth = true;

    // The column widens the row from 100 to 400, then the row puts its 40 wide cell at the right
    // edge, at 400 - 40 = 360. In the reverse order the cell would have landed at 100 - 40 = 60.
    ui.updateLayout();
    EXPECT_EQ(rectOf(row), (Rect{0, 0, 400, 50}));
    EXPECT_EQ(rectOf(cell), (Rect{360, 0, 40, 50}));
}

// Only live groups are applied: not a disabled one, not one on an inactive object, not one being destroyed.
TEST_F(LayoutRegistry, OnlyLiveGroupsAreApplied) {
    // The ways to leave are lambdas without captures, so they convert to plain function pointers;
    // the engine is passed in because they cannot capture it.
    struct Case {
        std::string name;
        void (*leave)(Engine&, HorizontalLayoutGroup&);
    };
    const Case cases[] = {
        {"disabled", [](Engine&, HorizontalLayoutGroup& g) { g.setEnabled(false); }},
        {"inactive", [](Engine&, HorizontalLayoutGroup& g) { g.gameObject().setActive(false); }},
        {"destroyed", [](Engine& e, HorizontalLayoutGroup& g) { e.destroy(g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& row = box("row", canvasObject, {0, 0}, {300, 50}, false);
        GameObject& cell = box("cell", row, {0, 0}, {40, 50});
        auto& group = row.addComponent<HorizontalLayoutGroup>();
        group.padding.left = 10;
        ui.updateLayout();
        ASSERT_EQ(rectOf(cell).x, 10);
        // A count of 1 in each round also shows that the group of the round before is gone.
        EXPECT_EQ(registry().layoutGroupCount(), 1u);

        c.leave(engine, group);
        // Moves the cell by hand after the group has left. A group that was still applied would
        // pull it back to 10. No engine step comes in between, so the destroyed case is checked
        // before any step follows the destroy call.
        cell.getComponent<RectTransform>()->placeTopLeft({99, 0}, {40, 50});
        ui.updateLayout();
        EXPECT_EQ(rectOf(cell).x, 99);

        engine.destroy(row);
        engine.step();
        EXPECT_EQ(registry().layoutGroupCount(), 0u);
    }
}

TEST_F(LayoutRegistry, AGroupEnabledAgainIsAppliedAgain) {
    GameObject& row = box("row", canvasObject, {0, 0}, {300, 50}, false);
    GameObject& cell = box("cell", row, {0, 0}, {40, 50});
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.padding.left = 10;
    // Switched off before the first pass, so the cell keeps its own position of 0 until the row is
    // active again.
    row.setActive(false);
    ui.updateLayout();
    EXPECT_EQ(rectOf(cell).x, 0);
    row.setActive(true);
    ui.updateLayout();
    EXPECT_EQ(rectOf(cell).x, 10);
}

// A list's binding may switch other lists off (skipped from then on) and make new layout groups (applied from the
// next pass), all inside the pass.
TEST_F(LayoutRegistry, ComponentsThatComeOrGoDuringThePassAreHandledSafely) {
    auto makeList = [this](const std::string& name) -> ScrollList& {
        GameObject& o = box(name, canvasObject, {0, 0}, {300, 250}, false);
        auto& list = o.addComponent<ScrollList>();
        // Runs during the layout pass, when the list needs a cell, so the group added here joins
        // the registry while the pass is under way.
        list.createCell = [this](GameObject& parent) -> GameObject& {
            GameObject& cell = box("cell", parent, {0, 0}, {300, 100}, false);
            cell.addComponent<HorizontalLayoutGroup>().padding.left = 7;
            box("icon", cell, {0, 0}, {20, 20});
            return cell;
        };
        return list;
    };
    ScrollList& first = makeList("first");
    ScrollList& second = makeList("second");
    int secondBound = 0;
    // The first list binds its item before the second has had its turn, so the second must be
    // skipped in this same pass even though it has an item waiting.
    first.bindCell = [&](GameObject&, int) { second.gameObject().setActive(false); };
    second.bindCell = [&](GameObject&, int) { ++secondBound; };
    first.setItemCount(1);
    second.setItemCount(1);

    ui.updateLayout();
    EXPECT_EQ(secondBound, 0);
    EXPECT_EQ(registry().scrollListCount(), 1u);
    GameObject& icon = first.cellAt(0)->child(0);
    EXPECT_EQ(rectOf(icon).x, 0); // its group came during the pass
    // The second pass knows the cell's group from the start and moves the icon to its padding of
    // 7.
    ui.updateLayout();
    EXPECT_EQ(rectOf(icon).x, 7);
}

} // namespace
} // namespace engine
