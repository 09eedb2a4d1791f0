/*
 * Checks list insertion, searching and random selection, mainly at the edges: indices outside the
 * list, counts below zero or above the size, and empty sources. Random results are compared after
 * sorting, by size or by range, so the tests depend on which elements come back and not on their
 * order. Each test seeds its own generator and passes it to every call, so successive calls
 * advance the same state.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/list_extension.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;

namespace {
// Takes the vector by value, so sorting leaves the caller's list alone and temporaries can be
// passed directly.
template <class T>
std::vector<T> sorted(std::vector<T> v) {
    std::ranges::sort(v);
    return v;
}
} // namespace

TEST(ListExtension, TryInsertInsertsInRangeAndAppendsOtherwise) {
    struct Case {
        std::vector<char> list;
        int index;
        std::vector<char> expected;
    };
    const std::vector<Case> cases = {
        {{'A', 'B', 'C'}, 1, {'A', 'X', 'B', 'C'}},
        {{'A', 'B', 'C'}, 0, {'X', 'A', 'B', 'C'}},
        {{'A', 'B', 'C'}, 3, {'A', 'B', 'C', 'X'}},
        {{'A', 'B', 'C'}, 7, {'A', 'B', 'C', 'X'}},
        {{'A', 'B', 'C'}, -1, {'A', 'B', 'C', 'X'}},
        {{}, 0, {'X'}},
        {{}, -4, {'X'}},
    };
    // Copies each case because tryInsert changes the list and cases is const. An index equal to
    // the size is a valid insertion point at the end; 7 and -1 are out of range and append too.
    for (auto c : cases) {
        fu::tryInsert(c.list, 'X', c.index);
        EXPECT_EQ(c.list, c.expected) << c.index;
    }
}

TEST(ListExtension, TryGetItemGivesTheItemAndItsPosition) {
    struct Case {
        std::vector<char> source;
        char wanted;
        bool found;
        char item;
        int index;
    };
    const std::vector<Case> cases = {
        {{'a', 'b', 'c'}, 'b', true, 'b', 1},
        {{'a', 'b', 'c'}, 'z', false, '\0', 3},
        {{}, 'a', false, '\0', 0},
    };
    for (const auto& c : cases) {
        // Starting from values that no case expects shows that both outputs are written on a miss
        // as well. The item is then reset to its default and the index becomes the list size, 3
        // for three elements and 0 for none.
        char item = '?';
        int index = -9;
        EXPECT_EQ(fu::tryGetItem(
                      c.source, [&](char e) { return e == c.wanted; }, item, index),
                  c.found);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(index, c.index);
    }
}

TEST(ListExtension, RandomPicks) {
    std::mt19937 generator(42);
    const std::vector<int> three{1, 2, 3};
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(sorted(fu::getListRandom(three, 3, generator)), three);
        EXPECT_EQ(fu::getListRandom(three, 2, generator).size(), 2u);
        // asking for more than there is gives each element once instead of drawing forever
        EXPECT_EQ(sorted(fu::getListRandom(three, 5, generator)), three);
        // The upper bound is exclusive: 1 and 3 allow just 1 and 2. Five results from two values
        // also means that repeats are allowed here, unlike in getListRandom.
        const auto ints = fu::getRandomListInt(5, 1, 3, generator);
        EXPECT_EQ(ints.size(), 5u);
        EXPECT_TRUE(std::ranges::all_of(ints, [](int v) { return v == 1 || v == 2; }));
    }
    EXPECT_TRUE(fu::getListRandom(three, 0, generator).empty());
    EXPECT_TRUE(fu::getListRandom(three, -2, generator).empty());
    EXPECT_TRUE(fu::getRandomListInt(-1, 1, 3, generator).empty());
    EXPECT_EQ(fu::randomElement(std::vector<int>{9}, generator), 9);
    EXPECT_THROW(fu::randomElement(std::vector<int>{}, generator), std::out_of_range);
}

TEST(ListExtension, ShufflesAndPicksDrawAgainOnEveryWalk) {
    std::mt19937 generator(3);
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = fu::shuffleSource(source, generator);
    const auto first = collect(shuffled);
    const auto second = collect(shuffled);
    EXPECT_EQ(sorted(first), source);
    EXPECT_EQ(sorted(second), source);
    // Eight distinct elements have 40320 orders, so two equal walks in a row would be very
    // unlikely unless the first order were being reused.
    EXPECT_NE(first, second);

    EXPECT_EQ(sorted(collect(fu::pickRandom(std::vector<int>{1, 2, 3}, 5, generator))), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(collect(fu::pickRandom(source, 2, generator)).size(), 2u);
    // The form without a count returns a single element, so it has nothing to give for an empty
    // source and fails during the call.
    EXPECT_THROW(fu::pickRandom(std::vector<int>{}, generator), fu::InvalidOperation);

    // Repeated values collapse: 4,4 yields one 4, and an empty source yields one default although
    // two were asked for. A short source gains the default beside its own elements, so 5 with a
    // count of 3 gives 5 and 0.
    EXPECT_EQ(collect(fu::pickRandomOrDefault(std::vector<int>{}, 2, 0, generator)), (std::vector<int>{0}));
    EXPECT_EQ(collect(fu::pickRandomOrDefault(std::vector<int>{4, 4}, 2, 0, generator)), (std::vector<int>{4}));
    EXPECT_EQ(sorted(collect(fu::pickRandomOrDefault(std::vector<int>{5}, 3, 0, generator))), (std::vector<int>{0, 5}));
    EXPECT_EQ(fu::pickRandomOrDefault(std::vector<int>{}, -1, generator), -1);
    EXPECT_EQ(fu::pickRandomOrDefault(std::vector<int>{6, 6}, -1, generator), 6);
}
