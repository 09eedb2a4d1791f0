/*
 * Tests helpers for standard containers: conditional adds, membership, index access with
 * fallbacks, removal, queue and stack access, conversion between nested vectors and grids, random
 * choice, and filtering of enum values. Many checks pin down what happens at the edges, such as an
 * empty container, an index just outside the range or a callback that throws. The enum tests rely
 * on the exclusion list specialised for Fruit near the top.
 */
#include "framework/utilities/collection_extension.h"
#include "framework/utilities/collection_extensions.h"
#include "framework/utilities/counting_range.h"
#include "framework/utilities/enum_enumerable_extensions.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <stack>
#include <string>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;

namespace collection_test {
enum class Fruit { Apple, Pear, Plum, Fig };
BOOST_DESCRIBE_ENUM(Fruit, Apple, Pear, Plum, Fig)
enum class Plain { One, Two };
} // namespace collection_test

template <>
struct framework::utilities::EnumEnumerableExclude<collection_test::Fruit> {
    // Names are compared with their case, so "Pear" excludes a value while "fig" matches none.
    static EnumEnumerableExcludeAttribute declaration() { return {"Pear", "fig"}; }
};

TEST(CollectionExtension, AddsAndMembership) {
    std::vector<int> numbers{1};
    EXPECT_FALSE(fu::addUnique(numbers, 1));
    EXPECT_TRUE(fu::addUnique(numbers, 2));
    // An int cannot be null, so 0 is added like any other number.
    EXPECT_TRUE(fu::addNotNull(numbers, 0));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 0}));

    std::set<std::shared_ptr<int>> set;
    EXPECT_FALSE(fu::addNotNull(set, std::shared_ptr<int>()));
    EXPECT_TRUE(set.empty());

    // With nothing to look for, containsAll is true and containsAny is false.
    EXPECT_TRUE(fu::containsAll(numbers, std::vector<int>{}));
    EXPECT_FALSE(fu::containsAny(numbers, std::vector<int>{}));
    EXPECT_TRUE(fu::containsAll(numbers, std::vector<int>{2, 1}));
    EXPECT_FALSE(fu::containsAll(numbers, std::vector<int>{2, 9}));
    EXPECT_TRUE(fu::containsAny(std::set<int>{5}, std::vector<int>{9, 5}));
}

TEST(CollectionExtension, IndexChecksAndPaddedWrites) {
    const std::vector<int> list{4, 5};
    struct Case {
        int index;
        bool has;
        int value;
    };
    // The list has two elements, so only 0 and 1 are valid. Other indexes give 0, or the caller's
    // fallback of 9 when one is passed.
    for (const auto& c : std::vector<Case>{{-1, false, 0}, {0, true, 4}, {1, true, 5}, {2, false, 0}}) {
        EXPECT_EQ(fu::hasIndex(list, c.index), c.has) << c.index;
        EXPECT_EQ(fu::indexOrDefault(list, c.index), c.value) << c.index;
        EXPECT_EQ(fu::indexOrDefault(list, c.index, 9), c.has ? c.value : 9) << c.index;
    }
    // A set iterates in sorted order, 1 then 3, so index 1 is 3 whatever the order of the
    // initialiser.
    EXPECT_EQ(fu::indexOrDefault(std::set<int>{3, 1}, 1), 3);

    std::vector<char> letters{'a', 'b', 'c'};
    // An index inside the list overwrites: 'b' is lost and the size stays 3. An index past the end
    // first pads with default values, so writing at 3 in a list of one fills 1 and 2 with '\0' and
    // ends with four elements.
    fu::insertAtIndex(letters, 1, 'x');
    EXPECT_EQ(letters, (std::vector<char>{'a', 'x', 'c'}));
    std::vector<char> one{'a'};
    fu::insertAtIndex(one, 3, 'x');
    EXPECT_EQ(one, (std::vector<char>{'a', '\0', '\0', 'x'}));
    std::vector<int> empty;
    fu::insertAtIndex(empty, 2, 7);
    EXPECT_EQ(empty, (std::vector<int>{0, 0, 7}));
    EXPECT_THROW(fu::insertAtIndex(empty, -1, 7), std::out_of_range);
}

TEST(CollectionExtensions, RemovalFromEitherEnd) {
    struct Case {
        fu::Index index;
        std::vector<char> expected;
    };
    // An index from the end is subtracted from the size: with three elements, 1 from the end is
    // position 2 and 3 from the end is position 0.
    const std::vector<Case> cases = {
        {fu::Index::fromTheEnd(1), {'a', 'b'}},
        {fu::Index::fromTheEnd(3), {'b', 'c'}},
        {fu::Index::fromStart(0), {'b', 'c'}},
        {fu::Index::fromStart(2), {'a', 'b'}},
    };
    for (const auto& c : cases) {
        std::vector<char> list{'a', 'b', 'c'};
        fu::removeAt(list, c.index);
        EXPECT_EQ(list, c.expected);
    }
    // In a list of three, 0 from the end is position 3, one past the last, and 4 from the end is
    // position -1. A refused index must leave the list whole.
    for (auto bad : {fu::Index::fromTheEnd(0), fu::Index::fromTheEnd(4), fu::Index::fromStart(3)}) {
        std::vector<char> list{'a', 'b', 'c'};
        EXPECT_THROW(fu::removeAt(list, bad), std::out_of_range);
        EXPECT_EQ(list.size(), 3u);
    }
}

TEST(CollectionExtensions, ClearAndFallbacks) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    fu::clear(list, [&](int n) { seen.push_back(n); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(list.empty());
    std::vector<int> kept{1, 2};
    // The elements are dropped only after the callback has seen them, so a callback that throws
    // leaves the list as it was.
    EXPECT_THROW(fu::clear(kept, [](int) { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_EQ(kept.size(), 2u);

    int calls = 0;
    auto factory = [&] {
        ++calls;
        return 42;
    };
    std::queue<int> queue;
    EXPECT_EQ(fu::dequeueOrDefault(queue), 0);
    EXPECT_EQ(fu::dequeueOrDefault(queue, factory), 42);
    EXPECT_EQ(fu::peekOrDefault(queue, factory), 42);
    // A fallback is only returned; peeking at an empty queue does not push it.
    EXPECT_TRUE(queue.empty());
    queue.push(7);
    EXPECT_EQ(fu::peekOrDefault(queue, factory), 7);
    EXPECT_EQ(fu::dequeueOrDefault(queue, factory), 7);
    // The factory ran for the two calls on the empty queue and not for those that found the 7.
    EXPECT_EQ(calls, 2);

    std::stack<int> stack;
    EXPECT_EQ(fu::popOrDefault(stack), 0);
    EXPECT_EQ(fu::peekOrDefault(stack, factory), 42);
    stack.push(3);
    EXPECT_EQ(fu::peekOrDefault(stack), 3);
    EXPECT_EQ(fu::popOrDefault(stack, factory), 3);
    EXPECT_TRUE(stack.empty());

    // Both conversions push in list order, so the stack ends with 3 on top while the queue starts
    // with 1.
    auto toStack = fu::toStack(std::vector<int>{1, 2, 3});
    EXPECT_EQ(toStack.top(), 3);
    auto toQueue = fu::toQueue(std::vector<int>{1, 2, 3});
    EXPECT_EQ(toQueue.front(), 1);

    std::vector<int> array{1, 2};
    // The view refers to the array and holds no copy, so later writes show through it and the
    // array must outlive it.
    const auto view = fu::asReadOnly(array);
    array[0] = 9;
    EXPECT_EQ(view[0], 9);
}

TEST(CollectionExtensions, GridsAndJaggedArrays) {
    const auto grid = fu::to2DArray(std::vector<std::vector<int>>{{1, 2}, {3, 4}});
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.columns(), 2);
    EXPECT_EQ(grid.at(1, 0), 3);
    // A list without rows is refused with the same message as a ragged one.
    for (const auto& bad : {std::vector<std::vector<int>>{{1, 2}, {3}}, std::vector<std::vector<int>>{}}) {
        try {
            fu::to2DArray(bad);
            FAIL();
        } catch (const fu::InvalidOperation& e) {
            EXPECT_STREQ(e.what(), "The given jagged array is not rectangular");
        }
    }
    // Two rows, three columns, each cell filled with 1.
    fu::Grid<int> wide(2, 3, 1);
    const auto rows = fu::toJaggedArray(wide);
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1}}));
    EXPECT_EQ(fu::to2DArray(rows), wide);
}

TEST(CollectionExtensions, ChoiceDrawsFromTheWholeList) {
    std::mt19937 generator(1);
    std::set<int> seen;
    // With even draws, one value stays unseen in 40 tries with a chance of (2/3)^40, about one in
    // eleven million. The fixed seed also makes the draws repeat from run to run.
    for (int i = 0; i < 40; ++i) {
        seen.insert(fu::choice(std::vector<int>{1, 2, 3}, generator));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(EnumEnumerableExtensions, ExcludedValuesAreSkippedByExactName) {
    using collection_test::Fruit;
    const std::vector<Fruit> all{Fruit::Apple, Fruit::Pear, Fruit::Plum, Fruit::Fig};
    // "fig" differs from "Fig" in case only, so Fig stays
    EXPECT_EQ(collect(fu::withoutExclusions(all)), (std::vector<Fruit>{Fruit::Apple, Fruit::Plum, Fruit::Fig}));
    std::vector<Fruit> visited;
    fu::forEachWithoutExclusions(all, [&](Fruit f) { visited.push_back(f); });
    EXPECT_EQ(visited, (std::vector<Fruit>{Fruit::Apple, Fruit::Plum, Fruit::Fig}));

    using collection_test::Plain;
    // Plain has no exclusion list of its own, so both values pass.
    EXPECT_EQ(collect(fu::withoutExclusions(std::vector<Plain>{Plain::One, Plain::Two})).size(), 2u);
    const fu::EnumEnumerableExcludeAttribute byNumber{"1"};
    EXPECT_TRUE(byNumber.isExcluded(Plain::Two)); // an undescribed value is named by its number
}
