/*
 * Checks a list that gives cells to the items in view and reuses them while scrolling. The tests
 * set a count, sizes and an offset, run an engine step so that cells are made and placed, and then
 * compare offsets, cell rects and the number of cells made. The offset can be read without a step,
 * the cells after one. Each case ends by discarding its lists, so that the counts start again from
 * nothing.
 */
#include "engine/ui/scroll_list.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Lists whose cells are plain boxes; counts the cells each list makes.
class ScrollLists : public ::testing::Test, public enginetest::UiFixture {
protected:
    ScrollList& makeList(ScrollOrientation orientation, Vector2 size, int columns = 1) {
        GameObject& o = box("list", canvasObject, {0, 0}, size);
        auto& list = o.addComponent<ScrollList>();
        list.orientation = orientation;
        list.cellSize = 100;
        list.columns = columns;
        // The lambda refers to the component itself, so the count goes to the right list even with
        // two lists side by side. The cell is given no size or position: the rects the tests read
        // come from the list.
        list.createCell = [this, &list](GameObject& parent) -> GameObject& {
            ++created[&list];
            GameObject& cell = engine.createObject("cell", &parent);
            cell.addComponent<RectTransform>();
            cell.addComponent<Image>();
            return cell;
        };
        return list;
    }
    // cellAt is null for an item that has no cell, so check it before calling this.
    static Rect rectAt(const ScrollList& list, int index) {
        return list.cellAt(index)->getComponent<RectTransform>()->localRect();
    }
    // Gone at the end of the step, so the next case starts with no list and no counts.
    void discard(std::initializer_list<ScrollList*> lists) {
        for (ScrollList* list : lists) {
            engine.destroy(list->gameObject());
        }
        engine.step();
        // A later list may get the address of a destroyed one and would go on with its count.
        created.clear();
    }
    void drag(Vector2 from, Vector2 to) {
        ui.pointerInput().down(0, from);
        ui.pointerInput().move(0, to);
        ui.pointerInput().up(0, to);
        engine.step();
    }
    std::map<const ScrollList*, int> created;
};

Rect transposed(const Rect& r) {
    return {r.y, r.x, r.height, r.width};
}

// The horizontal list is the vertical one turned on its side: after the same steps, with the list's box
// transposed, the same items are in view in transposed rects, on as many cells.
TEST_F(ScrollLists, AHorizontalListLaysOutAsTheVerticalOneTransposed) {
    struct Case {
        std::string name;
        int columns;
        int itemCount;
        float spacing;
        std::vector<std::pair<int, float>> sizes;
        // Applied in order to the same two lists, so a later offset meets cells left from the
        // earlier ones. 1e9 and -5 lie outside the range and are held to its ends.
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {"one line", 1, 50, 0, {}, {0, 960, 1e9f, -5}},
        {"grid of three", 3, 10, 0, {}, {0, 120, 1e9f}},
        {"own sizes", 1, 6, 0, {{0, 40}, {3, 170}}, {0, 140, 290, 1e9f}},
        {"spacing", 1, 20, 15, {}, {0, 333, 1e9f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollList& vertical = makeList(ScrollOrientation::Vertical, {300, 250}, c.columns);
        ScrollList& horizontal = makeList(ScrollOrientation::Horizontal, {250, 300}, c.columns);
        for (ScrollList* list : {&vertical, &horizontal}) {
            list->spacing = c.spacing;
            list->setItemCount(c.itemCount);
            for (const auto& [index, size] : c.sizes) {
                list->setItemSize(index, size);
            }
        }
        EXPECT_FLOAT_EQ(horizontal.contentSize(), vertical.contentSize());
        for (float offset : c.offsets) {
            vertical.setScrollOffset(offset);
            horizontal.setScrollOffset(offset);
            engine.step();
            EXPECT_FLOAT_EQ(horizontal.scrollOffset(), vertical.scrollOffset()) << offset;
            EXPECT_EQ(created[&horizontal], created[&vertical]) << offset;
            for (int index = 0; index < c.itemCount; ++index) {
                // Both lists must agree on which items have cells; this also keeps rectAt from a
                // null cell.
                ASSERT_EQ(horizontal.cellAt(index) != nullptr, vertical.cellAt(index) != nullptr) << index;
                if (vertical.cellAt(index)) {
                    EXPECT_EQ(rectAt(horizontal, index), transposed(rectAt(vertical, index))) << index;
                }
            }
        }
        discard({&vertical, &horizontal});
    }
}

// A 250x240 horizontal list with 100-wide columns: after a first pass at the start it scrolls to the offset.
TEST_F(ScrollLists, AHorizontalListPlacesItemsLeftToRightAndRecyclesItsCells) {
    struct Case {
        std::string name;
        int columns;
        int itemCount;
        std::vector<std::pair<int, float>> widths;
        float offset;
        float expectedOffset;
        int index;
        Rect expected;
        int cellsMade;
    };
    // Widths of 40, 100, 100, 170, 100 and 100 add up to 610, so the last offset is 610 - 250 =
    // 360 and item 3, starting at 240, is at -120. In the grid, columns counts the items stacked
    // across the list: item 5 is in column 1, row 2, at (100, 2 * 80), and ten items take four
    // columns, so it ends at 400 - 250 = 150.
    const Case cases[] = {
        {"at the start", 1, 50, {}, 0, 0, 2, {200, 0, 100, 240}, 3},
        {"scrolled", 1, 50, {}, 960, 960, 11, {140, 0, 100, 240}, 4},
        {"clamped at the start", 1, 50, {}, -300, 0, 0, {0, 0, 100, 240}, 3},
        {"clamped at the end", 1, 50, {}, 1e9f, 4750, 49, {150, 0, 100, 240}, 3},
        {"grid fills a column first", 3, 10, {}, 0, 0, 5, {100, 160, 100, 80}, 9},
        {"grid at its end", 3, 10, {}, 1e9f, 150, 9, {150, 0, 100, 80}, 9},
        {"own widths", 1, 6, {{0, 40}, {3, 170}}, 0, 0, 1, {40, 0, 100, 240}, 4},
        {"own widths at the end", 1, 6, {{0, 40}, {3, 170}}, 1e9f, 360, 3, {-120, 0, 170, 240}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollList& list = makeList(ScrollOrientation::Horizontal, {250, 240}, c.columns);
        list.setItemCount(c.itemCount);
        for (const auto& [index, width] : c.widths) {
            list.setItemSize(index, width);
        }
        // Makes the cells for offset 0 first, so that the next step has some to reuse. At 960 four
        // items show, one more than the three at the start, hence 4 made; the grid's end shows 7
        // items, but its first pass already made 9.
        engine.step();
        list.setScrollOffset(c.offset);
        engine.step();
        EXPECT_FLOAT_EQ(list.scrollOffset(), c.expectedOffset);
        ASSERT_NE(list.cellAt(c.index), nullptr);
        EXPECT_EQ(rectAt(list, c.index), c.expected);
        EXPECT_EQ(created[&list], c.cellsMade);
        discard({&list});
    }
}

TEST_F(ScrollLists, ScrollToIndexGoesToTheItemsColumn) {
    struct Case {
        int columns;
        int index;
        float expected;
    };
    // Ten items in a 250-wide list: one per column the content is 1000 wide, three per column 400.
    const Case cases[] = {{1, 5, 500}, {1, 99, 750}, {1, -3, 0}, {3, 4, 100}, {3, 9, 150}};
    for (const Case& c : cases) {
        ScrollList& list = makeList(ScrollOrientation::Horizontal, {250, 300}, c.columns);
        list.setItemCount(10);
        // The item's column is its index divided by the items per column, and the offset stops at
        // the end: with three per column, item 9 starts at 300 but the list stops at 400 - 250 =
        // 150. Indices outside the list are held to its ends too.
        list.scrollToIndex(c.index);
        EXPECT_FLOAT_EQ(list.scrollOffset(), c.expected) << c.columns << " per column, item " << c.index;
        discard({&list});
    }
}

// Only movement along the list's axis scrolls; the content follows the pointer and stops at both ends.
TEST_F(ScrollLists, DraggingScrollsAlongTheAxisOnly) {
    struct Case {
        std::string name;
        ScrollOrientation orientation;
        float startOffset;
        Vector2 from;
        Vector2 to;
        float expected;
    };
    constexpr auto vertical = ScrollOrientation::Vertical;
    constexpr auto horizontal = ScrollOrientation::Horizontal;
    // The offset changes by from minus to along the axis, within 0..750 for ten items in a 250
    // view. Moving from x 200 to 20 at offset 600 would give 780 and stops at 750; x 50 to 100 at
    // 300 gives 250.
    const Case cases[] = {
        {"vertical, up", vertical, 0, {100, 200}, {100, 50}, 150},
        {"vertical, left", vertical, 0, {200, 100}, {50, 100}, 0},
        {"horizontal, left", horizontal, 0, {200, 100}, {50, 100}, 150},
        {"horizontal, up", horizontal, 0, {100, 200}, {100, 50}, 0},
        {"horizontal, right goes back", horizontal, 300, {50, 100}, {100, 100}, 250},
        {"horizontal, right past the start", horizontal, 100, {50, 100}, {200, 100}, 0},
        {"horizontal, left past the end", horizontal, 600, {200, 100}, {20, 100}, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollList& list = makeList(c.orientation, {250, 250});
        list.setItemCount(10);
        list.setScrollOffset(c.startOffset);
        engine.step();
        drag(c.from, c.to);
        EXPECT_FLOAT_EQ(list.scrollOffset(), c.expected);
        discard({&list});
    }
}

} // namespace
} // namespace engine
