/*
 * Checks the lazy sequence builders product, range and repeat, both for what they yield and for
 * when they touch their inputs. collect walks a sequence to its end and gathers the elements,
 * while CountingRange keeps counts of how it was walked. A sequence may be collected more than
 * once, and each walk starts afresh, reading inputs or calling a factory again.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/product.h"

#include <climits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;
using Rows = std::vector<std::vector<int>>;

TEST(Product, NestedFormsWalkTheLaterInputsOncePerEarlierElement) {
    std::vector<int> first{1, 2}, second{10, 20, 30};
    EXPECT_EQ(collect(fu::product(first, second)),
              (std::vector<std::pair<int, int>>{{1, 10}, {1, 20}, {1, 30}, {2, 10}, {2, 20}, {2, 30}}));

    // The combining function gets one element from each input: 1, 3 and 4 make 100 + 30 + 4 = 134.
    // The last input changes fastest.
    std::vector<int> a{1, 2}, b{3}, c{4, 5};
    EXPECT_EQ(collect(fu::product(a, b, c, [](int x, int y, int z) { return x * 100 + y * 10 + z; })),
              (std::vector<int>{134, 135, 234, 235}));

    // With nothing in the first input there is no reason to open the second, so its begin count
    // stays at 0.
    CountingRange<int> empty({}), untouched({1});
    EXPECT_TRUE(collect(fu::product(empty, untouched)).empty());
    EXPECT_EQ(untouched.counts().begins, 0);

    CountingRange<int> walked({1, 2, 3});
    EXPECT_TRUE(collect(fu::product(walked, std::vector<int>{})).empty());
    EXPECT_EQ(walked.counts().advances, 4); // walked to its end although nothing was produced
    EXPECT_TRUE(collect(fu::product(a, std::vector<int>{}, c)).empty());
    EXPECT_TRUE(collect(fu::product(a, b, std::vector<int>{})).empty());
}

TEST(Product, RangeOfRangesFormsCountLikeAnOdometer) {
    struct Case {
        const char* name;
        Rows inputs;
        Rows expected;
    };
    // An empty input leaves no row at all, whereas no inputs leave exactly one empty row, the
    // usual rule for an empty product.
    const std::vector<Case> cases = {
        {"three inputs", {{1, 2}, {3}, {4, 5}}, {{1, 3, 4}, {1, 3, 5}, {2, 3, 4}, {2, 3, 5}}},
        {"an empty input", {{1, 2}, {}, {4}}, {}},
        {"no inputs", {}, {{}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collect(fu::product(c.inputs)), c.expected) << c.name;
    }
    // A number as second argument repeats the same input: two values in two places give 2 * 2 = 4
    // rows, and zero places give the single empty row.
    EXPECT_EQ(collect(fu::product(std::vector<int>{0, 1}, 2)), (Rows{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(collect(fu::product(std::vector<int>{0, 1}, 0)), (Rows{{}}));
}

TEST(Product, RangeOfRangesFormReadsEachInputOncePerWalk) {
    std::vector<CountingRange<int>> inputs{CountingRange<int>({1, 2}), CountingRange<int>({3, 4})};
    auto combos = fu::product(inputs);
    EXPECT_EQ(collect(combos).size(), 4u);
    // The second input is opened once although its values appear beside both elements of the
    // first, so they must be kept during the walk.
    EXPECT_EQ(inputs[1].counts().begins, 1);
    collect(combos);
    EXPECT_EQ(inputs[1].counts().begins, 2);
}

TEST(Range, CountsFromStartUpToStop) {
    struct Case {
        int start, stop;
        std::vector<int> expected;
    };
    // Stop is excluded, and a stop at or below start gives nothing. The last row ends at the
    // largest int, where counting one step past stop would overflow.
    const std::vector<Case> cases = {
        {0, 3, {0, 1, 2}}, {5, 5, {}}, {5, 2, {}}, {-2, 1, {-2, -1, 0}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collect(fu::range(c.start, c.stop)), c.expected) << c.start << ".." << c.stop;
    }
    EXPECT_EQ(collect(fu::range(3)), (std::vector<int>{0, 1, 2}));
}

TEST(Repeat, FactoryRunsAtTheAdvanceThatProducesItsElement) {
    int calls = 0;
    auto made = fu::repeat([&] { return ++calls; }, 3);
    EXPECT_EQ(calls, 0);
    // Taking begin already makes the first element; reading it does not call the factory again.
    auto it = made.begin();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*it, 1);
    ++it;
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(collect(made), (std::vector<int>{3, 4, 5})); // every walk calls the factory again

    for (int count : {0, -1}) {
        calls = 0;
        EXPECT_TRUE(collect(fu::repeat([&] { return ++calls; }, count)).empty());
        EXPECT_EQ(calls, 0);
    }
}

TEST(Repeat, ActionRunsAtOnceAndItemsRepeatOnEveryWalk) {
    int runs = 0;
    // This lambda returns nothing, so it is an action and runs without the result being walked.
    fu::repeat([&] { ++runs; }, 4);
    EXPECT_EQ(runs, 4);
    fu::repeat([&] { ++runs; }, -3);
    EXPECT_EQ(runs, 4);

    auto letters = fu::repeat(std::string("a"), 3);
    EXPECT_EQ(collect(letters), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(collect(letters).size(), 3u);
    EXPECT_TRUE(collect(fu::repeat(std::string("a"), -2)).empty());
}
