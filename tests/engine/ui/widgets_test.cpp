/*
 * Drives toggles, sliders, layout groups and scroll lists on the fixture's 1000x500 canvas, where
 * one unit is one pixel. Tests build boxes, feed pointer events or change settings, and step the
 * engine before checking rectangles and scroll results. ScrollListTest adds a list whose callbacks
 * count created cells and binds, which is how recycling becomes visible.
 */
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

class Widgets : public ::testing::Test, public enginetest::UiFixture {
protected:
    // Press and lift both fall before a single step, so a whole tap is handled in one frame.
    void tap(Vector2 at) {
        ui.pointerInput().down(0, at);
        ui.pointerInput().up(0, at);
        engine.step();
    }
    // The result is in canvas units, not relative to the parent: a first-row cell of a grid placed
    // at y 100 reports y 100.
    Rect rectOf(GameObject& o) { return o.getComponent<RectTransform>()->localRect(); }
};

TEST_F(Widgets, ToggleGroupKeepsOneOnAndRefusesSwitchingOff) {
    auto& group = canvasObject.addComponent<ToggleGroup>();
    GameObject& a = box("a", canvasObject, {0, 0}, {100, 100});
    GameObject& b = box("b", canvasObject, {200, 0}, {100, 100});
    auto& ta = a.addComponent<Toggle>();
    auto& tb = b.addComponent<Toggle>();
    ta.setGroup(&group);
    tb.setGroup(&group);
    std::vector<std::string> changes;
    auto ca = ta.onValueChanged.subscribe([&](bool on) { changes.push_back(on ? "a on" : "a off"); });
    auto cb = tb.onValueChanged.subscribe([&](bool on) { changes.push_back(on ? "b on" : "b off"); });
    tap({50, 50});
    tap({250, 50});
    tap({250, 50}); // already on, group does not allow switching off
    // The toggle that loses its place reports off before the new one reports on, and the refused
    // third tap reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_TRUE(tb.isOn());
    // With switching off allowed, the same tap leaves the group with none on.
    group.allowSwitchOff = true;
    tap({250, 50});
    EXPECT_FALSE(group.anyOn());
}

TEST_F(Widgets, SliderFollowsPressAndDragAndClamps) {
    GameObject& o = box("slider", canvasObject, {100, 0}, {200, 50});
    auto& slider = o.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    auto c = slider.onValueChanged.subscribe([&](float v) { values.push_back(v); });
    ui.pointerInput().down(0, {150, 25});
    ui.pointerInput().move(0, {250, 25});
    ui.pointerInput().move(0, {900, 25});
    ui.pointerInput().up(0, {900, 25});
    engine.step();
    // The track runs from x 100 to 300. Pressing at 150 gives 2.5, rounded to 3; dragging to 250
    // gives 7.5, rounded to 8; 900 lies past the end and clamps to 10.
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    slider.setValue(-4);
    EXPECT_EQ(slider.value(), 0);
}

TEST_F(Widgets, LayoutGroupsPlaceActiveChildrenInOrder) {
    GameObject& row = box("row", canvasObject, {0, 0}, {500, 60}, false);
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, so a controlled child height is 60 - 5 - 5 = 50.
    h.padding = {10, 0, 5, 5};
    h.spacing = 4;
    h.controlChildHeight = true;
    GameObject& r1 = box("r1", row, {99, 99}, {50, 10});
    GameObject& hidden = box("hidden", row, {0, 0}, {70, 10});
    GameObject& r2 = box("r2", row, {0, 0}, {30, 10});
    // An inactive child takes neither room nor spacing: r2 starts at 10 + 50 + 4 = 64, where
    // counting this one would push it to 138.
    hidden.setActive(false);

    GameObject& grid = box("grid", canvasObject, {0, 100}, {230, 500}, false);
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 40};
    // Two columns need 100 + 10 + 100 = 210 of the 230 units and a third would need 320, so cell 2
    // wraps to y 100 + 40 + 5 = 145.
    g.cellSpacing = {10, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&box("c" + std::to_string(i), grid, {0, 0}, {1, 1}));
    }
    engine.step();
    EXPECT_EQ(rectOf(r1), (Rect{10, 5, 50, 50}));
    EXPECT_EQ(rectOf(r2), (Rect{64, 5, 30, 50}));
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(rectOf(*cells[1]), (Rect{110, 100, 100, 40}));
    EXPECT_EQ(rectOf(*cells[2]), (Rect{0, 145, 100, 40}));
}

TEST_F(Widgets, VerticalLayoutStacksDownwards) {
    GameObject& col = box("col", canvasObject, {0, 0}, {200, 400}, false);
    auto& v = col.addComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.controlChildWidth = true;
    GameObject& a = box("a", col, {0, 0}, {5, 30});
    GameObject& b = box("b", col, {0, 0}, {5, 20});
    engine.step();
    EXPECT_EQ(rectOf(a), (Rect{0, 0, 200, 30}));
    // Heights are kept and widths stretched to 200, so b starts at 30 + 10 = 40.
    EXPECT_EQ(rectOf(b), (Rect{0, 40, 200, 20}));
}

// Gives each test a 300x250 viewport with rows of 100 units, so a third row is only half in view.
class ScrollListTest : public Widgets {
protected:
    ScrollListTest() {
        GameObject& o = box("list", canvasObject, {0, 0}, {300, 250});
        list = &o.addComponent<ScrollList>();
        list->cellSize = 100;
        list->createCell = [this](GameObject& parent) -> GameObject& {
            // Counts real creations only; a recycled cell does not pass through here.
            ++created;
            GameObject& cell = engine.createObject("cell", &parent);
            cell.addComponent<RectTransform>();
            cell.addComponent<Image>();
            return cell;
        };
        list->bindCell = [this](GameObject& cell, int index) {
            // Keeps the latest index for each cell, so a recycled cell still shows its old index
            // until it is bound again.
            boundTo[&cell] = index;
            ++binds;
        };
    }
    ScrollList* list = nullptr;
    int created = 0;
    int binds = 0;
    std::map<GameObject*, int> boundTo;
};

TEST_F(ScrollListTest, KeepsCellsOnlyForRowsInViewAndRecyclesThem) {
    list->setItemCount(50);
    engine.step();
    EXPECT_EQ(created, 3); // rows 0, 1 and 2 cover 250 units
    GameObject* first = list->cellAt(0);
    ASSERT_NE(first, nullptr);
    // The view covers 960 to 1210, which touches four rows instead of three. Row 11 then sits at
    // 1100 - 960 = 140.
    list->setScrollOffset(960);
    engine.step();
    EXPECT_EQ(created, 4); // rows 9 to 12 reuse the three cells and add one
    EXPECT_EQ(list->cellAt(0), nullptr);
    ASSERT_NE(list->cellAt(10), nullptr);
    EXPECT_EQ(boundTo[list->cellAt(10)], 10);
    EXPECT_EQ(list->cellAt(11)->getComponent<RectTransform>()->localRect().y, 140);
    // An offset past the end is clamped to 50 * 100 - 250 = 4750.
    list->setScrollOffset(1e9f);
    engine.step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 4750);
    EXPECT_NE(list->cellAt(49), nullptr);
    EXPECT_EQ(created, 4);
}

TEST_F(ScrollListTest, DragScrollsAndShrinkingTheListRebinds) {
    list->setItemCount(10);
    engine.step();
    ui.pointerInput().down(0, {150, 200});
    // Dragging up by 150 scrolls forward by the same 150, well below the limit of 750.
    ui.pointerInput().move(0, {150, 50});
    ui.pointerInput().up(0, {150, 50});
    engine.step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 150);
    const int before = binds;
    // Two rows fill only 200 of 250 units, so the offset falls back to 0. Row 1 was already in
    // view but is bound again, because a new count can mean new data.
    list->setItemCount(2);
    engine.step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(list->cellAt(2), nullptr);
    EXPECT_EQ(binds, before + 2);
}

TEST_F(ScrollListTest, GridFillsRowsOfCellsSideBySide) {
    list->columns = 3;
    list->setItemCount(10);
    engine.step();
    EXPECT_EQ(created, 9); // three rows of three cover 250 units
    ASSERT_NE(list->cellAt(4), nullptr);
    // Item 4 is in row 1, column 1, and each column gets 300 / 3 = 100 units.
    EXPECT_EQ(list->cellAt(4)->getComponent<RectTransform>()->localRect(), (Rect{100, 100, 100, 100}));
    list->setScrollOffset(1e9f);
    engine.step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 150); // four rows of 100 in a 250 viewport
    EXPECT_NE(list->cellAt(9), nullptr);
    EXPECT_EQ(list->cellAt(0), nullptr);
}

TEST_F(ScrollListTest, ItemSizesMoveTheItemsAfterAndReuseCanBeRefused) {
    list->setItemCount(6);
    list->setItemSize(0, 40);
    // Runs before the cell is bound again, so boundTo still gives the index it last showed; only
    // cells of equal parity may be swapped.
    list->canReuse = [this](GameObject& cell, int index) { return boundTo[&cell] % 2 == index % 2; };
    engine.step();
    EXPECT_EQ(list->cellAt(1)->getComponent<RectTransform>()->localRect().y, 40);
    EXPECT_EQ(created, 4); // tops 0, 40, 140 and 240 lie inside the 250 viewport
    // The view now spans 140 to 390. Item 1 ends exactly at 140 and counts as out of view, so the
    // cells of items 0 and 1 are both free.
    list->setScrollOffset(140);
    engine.step();
    EXPECT_EQ(created, 4); // item 4 takes item 0's cell, skipping item 1's
    EXPECT_EQ(boundTo[list->cellAt(4)], 4);
    // This is the furthest offset: 40 + 5 * 100 - 250 = 290.
    list->setScrollOffset(290);
    engine.step();
    EXPECT_EQ(created, 4); // item 5 takes item 1's cell, skipping item 2's
    EXPECT_FLOAT_EQ(list->scrollOffset(), 290);
    EXPECT_EQ(list->cellAt(5)->getComponent<RectTransform>()->localRect().y, 440 - 290);
}

TEST_F(ScrollListTest, ReportsItsFirstPassAndRebindsOneVisibleItem) {
    bool sawPass = false;
    list->bindCell = [this, &sawPass](GameObject& cell, int index) {
        sawPass = list->inVisibilityPass();
        boundTo[&cell] = index;
        ++binds;
    };
    EXPECT_FALSE(list->initialized());
    list->setItemCount(5);
    engine.step();
    EXPECT_TRUE(list->initialized());
    EXPECT_TRUE(sawPass);
    EXPECT_FALSE(list->inVisibilityPass());
    const int before = binds;
    // A direct rebind happens at once, without a step and outside a visibility pass, which is why
    // sawPass ends up false.
    list->rebindIfVisible(1);
    list->rebindIfVisible(4); // not in view
    EXPECT_EQ(binds, before + 1);
    EXPECT_FALSE(sawPass);
}

TEST_F(Widgets, LayoutGroupsPreferTheSizeThatHoldsTheirActiveChildren) {
    GameObject& row = box("row", canvasObject, {0, 0}, {500, 60}, false);
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    h.padding = {10, 0, 5, 5};
    h.spacing = 4;
    box("r1", row, {0, 0}, {50, 10});
    box("hidden", row, {0, 0}, {70, 90}).setActive(false);
    box("r2", row, {0, 0}, {30, 12});

    GameObject& col = box("col", canvasObject, {0, 0}, {200, 400}, false);
    auto& v = col.addComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    box("a", col, {0, 0}, {5, 30});
    box("b", col, {0, 0}, {8, 20});

    GameObject& grid = box("grid", canvasObject, {0, 100}, {230, 500}, false);
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 40};
    g.cellSpacing = {10, 5};
    for (int i = 0; i < 3; ++i) {
        box("c" + std::to_string(i), grid, {0, 0}, {1, 1});
    }
    GameObject& empty = box("empty", canvasObject, {0, 0}, {300, 300}, false);
    auto& none = empty.addComponent<HorizontalLayoutGroup>();
    none.padding = {1, 2, 3, 4};

    // The row needs 10 + 50 + 4 + 30 = 94 by 5 + 12 + 5 = 22, without the hidden child. The column
    // takes its widest child, 8, and 30 + 10 + 20 = 60. The grid holds two columns and two rows,
    // 210 by 85. An empty group still needs its padding, 1 + 2 by 3 + 4.
    const std::pair<const LayoutGroup*, Vector2> cases[] = {
        {&h, {94, 22}}, {&v, {8, 60}}, {&g, {210, 85}}, {&none, {3, 7}}};
    for (const auto& [group, expected] : cases) {
        EXPECT_EQ(group->preferredSize(), expected) << group->gameObject().name();
    }
}

} // namespace
} // namespace engine
