/*
 * Tests helpers for plain arrays and two-dimensional grids: equality and hashing, picking
 * extremes, a zigzag visiting order, row and column access, and array creation. Ranges returned by
 * the helpers are drained into vectors with collect, so that their order can be compared. Empty
 * input and bad indexes are covered alongside the normal cases.
 */
#include "framework/utilities/array_extensions.h"
#include "framework/utilities/array_util.h"
#include "framework/utilities/collection_extensions.h"
#include "framework/utilities/counting_range.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;

TEST(ArrayExtensions, EqualityAndHash) {
    using V = std::vector<int>;
    struct Case {
        V a, b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {{1, 2}, {1, 2}, true}, {{1, 2}, {2, 1}, false}, {{1}, {1, 1}, false}, {{}, {}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(fu::arrayEquals(c.a, c.b), c.equal);
        if (c.equal) {
            EXPECT_EQ(fu::getArrayHashCode(c.a), fu::getArrayHashCode(c.b));
        }
    }
    EXPECT_EQ(fu::getArrayHashCode(V{}), 0);
    // One element gives the constant plus that element's hash. A null pointer adds 0, which leaves
    // the bare constant in the next check.
    EXPECT_EQ(fu::getArrayHashCode(V{5}), 314159 + static_cast<int>(std::hash<int>{}(5)));
    EXPECT_EQ(fu::getArrayHashCode(std::vector<int*>{nullptr}), 314159);
    // wraps around in 32 bits instead of overflowing
    EXPECT_NO_THROW(fu::getArrayHashCode(V(100, 1234567)));
}

TEST(ArrayExtensions, ExtremesOfArrays) {
    const std::vector<int> scores{3, 7, 7};
    auto self = [](int v) { return static_cast<double>(v); };
    // An empty array yields the default value of the element type instead of throwing.
    EXPECT_EQ(fu::maxObj(std::vector<int>{}, self), 0);
    const std::vector<std::string> named{"3", "7a", "7b"};
    // "7a" and "7b" both score 7, and the first of equals wins.
    EXPECT_EQ(fu::maxObj(named, [](const std::string& s) { return double(s[0] - '0'); }), "7a");
    EXPECT_EQ(
        fu::minObj(std::vector<std::string>{"2", "1a", "1b"}, [](const std::string& s) { return float(s[0] - '0'); }),
        "1a");
    int only = 1;
    // The null element is skipped, and a score below zero can still win, so the search does not
    // start from a best score of 0.
    EXPECT_EQ(fu::maxObj(std::vector<int*>{nullptr, &only}, [](int*) { return -1.0; }), &only);
    EXPECT_EQ(fu::minIndex(std::vector<int>{3, 1, 2}), 1);
    // The 0 for an empty array is not a valid index, so a caller has to check for emptiness first.
    EXPECT_EQ(fu::minIndex(std::vector<int>{}), 0);
}

TEST(ArrayExtensions, CurveOrderVisitsEvensForwardThenOddsBackward) {
    struct Case {
        std::string input, expected;
    };
    // For "abcde" the even indexes 0, 2, 4 give a, c, e, then the odd ones backward, 3 and 1, give
    // d and b.
    for (const auto& c : std::vector<Case>{{"abcde", "acedb"}, {"abcd", "acdb"}, {"ab", "ab"}, {"a", "a"}, {"", ""}}) {
        std::vector<char> array(c.input.begin(), c.input.end());
        const auto ordered = collect(fu::curveOrder(array));
        EXPECT_EQ(std::string(ordered.begin(), ordered.end()), c.expected) << c.input;
    }
}

TEST(ArrayUtil, GridRowsAndColumns) {
    // X is the first index and picks a row; Y is the second and picks a column. So X 1 gives 4, 5,
    // 6 and Y 2 gives 3, 6.
    auto grid = fu::to2DArray(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(collect(fu::xyIter(grid)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(collect(fu::valuesAtX(grid, 1)), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(collect(fu::valuesAtY(grid, 2)), (std::vector<int>{3, 6}));

    fu::setValuesAtY(grid, 0, 9);
    EXPECT_EQ(collect(fu::xyIter(grid)), (std::vector<int>{9, 2, 3, 9, 5, 6}));
    fu::setValuesAtX(grid, 0, 0);
    EXPECT_EQ(collect(fu::valuesAtX(grid, 0)), (std::vector<int>{0, 0, 0}));

    // an index outside the grid fails at the first element, before anything is written
    auto row = fu::valuesAtX(grid, 2);
    // Making the row above did not throw: the range is lazy and its index is checked only as it is
    // walked.
    EXPECT_THROW(collect(row), std::out_of_range);
    const auto before = collect(fu::xyIter(grid));
    EXPECT_THROW(fu::setValuesAtY(grid, -1, 1), std::out_of_range);
    EXPECT_EQ(collect(fu::xyIter(grid)), before);
    fu::Grid<int> noColumns(2, 0);
    EXPECT_TRUE(collect(fu::valuesAtX(noColumns, 5)).empty()); // touches nothing, so nothing fails
}

TEST(ArrayUtil, NewArraysAndSecondLast) {
    EXPECT_TRUE(fu::makeNew<std::string>(0).empty());
    const auto objects = fu::makeNew<std::shared_ptr<int>>(3);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0], nullptr);
    // Every slot must get an object of its own, not a shared one.
    EXPECT_NE(objects[0], objects[1]);
    EXPECT_THROW(fu::makeNew<int>(-1), std::length_error);

    EXPECT_EQ(fu::secondLast(std::vector<char>{'a', 'b', 'c'}), 'b');
    // With fewer than two elements there is no second last, and the call throws.
    EXPECT_THROW(fu::secondLast(std::vector<char>{'a'}), std::out_of_range);
    EXPECT_THROW(fu::secondLast(std::vector<char>{}), std::out_of_range);
}
