/*
 * Exercises the sequence helpers: eager walks, random picks, weighted choice and sequences that
 * produce elements only as they are read. CountingRange records how often a source is begun and
 * advanced, which lets the tests check laziness and early stopping as well as results. collect
 * walks a lazy sequence into a vector, so calling it twice on one object shows whether a second
 * walk starts afresh. Random tests use fixed seeds and assert sizes, members or broad tendencies
 * rather than exact orders.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/enumerable_extension.h"

#include <algorithm>
#include <any>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;

TEST(EnumerableExtension, ForEachVisitsInOrderAndStopsAtAFailure) {
    CountingRange<char> letters({'a', 'b', 'c'});
    std::string seen;
    fu::forEach(letters, [&](char c) { seen += c; });
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(letters.counts().begins, 1);
    EXPECT_EQ(letters.counts().live, 0);

    seen.clear();
    CountingRange<char> failing({'a', 'b', 'c'});
    // The callback throws on b before appending, so seen keeps just a. The live count must drop to
    // 0 on this path too, not only after a full walk.
    EXPECT_THROW(fu::forEach(failing,
                             [&](char c) {
                                 if (c == 'b') {
                                     throw std::runtime_error("b");
                                 }
                                 seen += c;
                             }),
                 std::runtime_error);
    EXPECT_EQ(seen, "a");
    EXPECT_EQ(failing.counts().advances, 2); // c never read
    EXPECT_EQ(failing.counts().live, 0);
}

TEST(EnumerableExtension, SafeForEachSeesTheElementsPresentAtTheCall) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> visited;
    // The callback changes the list being walked: 1,2,3 becomes 2,3,10, then 3,10,20, then
    // 10,20,30. Walking the vector directly would use invalidated iterators, and the appended
    // values could be visited as well.
    fu::safeForEach(list, [&](int n) {
        visited.push_back(n);
        list.erase(std::ranges::find(list, n));
        list.push_back(n * 10);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}

TEST(EnumerableExtension, ShuffleAndSample) {
    std::mt19937 generator(11);
    const std::vector<int> source{1, 2, 3, 4, 5};
    std::set<std::vector<int>> orders;
    auto shuffled = fu::shuffle(source, generator);
    for (int i = 0; i < 30; ++i) {
        // Each collect walks the same shuffled object again. Thirty walks draw from 120 possible
        // orders, so more than ten distinct ones means the order is drawn per walk and not fixed
        // when shuffle is called.
        auto order = collect(shuffled);
        std::vector<int> sortedOrder = order;
        std::ranges::sort(sortedOrder);
        EXPECT_EQ(sortedOrder, source);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 10u);

    struct Case {
        int count;
        std::size_t size;
    };
    // Counts are clamped to what exists: -1 gives nothing and 9 gives all five. Counting distinct
    // values detects an element picked twice, which works because source has no duplicates.
    for (const auto& c : std::vector<Case>{{2, 2}, {-1, 0}, {0, 0}, {9, 5}}) {
        const auto picked = collect(fu::sample(source, c.count, generator));
        EXPECT_EQ(picked.size(), c.size) << c.count;
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), c.size);
    }
    // A sample of zero must finish without even beginning its source.
    CountingRange<int> unread({1, 2});
    collect(fu::sample(unread, 0, generator));
    EXPECT_EQ(unread.counts().begins, 0);
}

TEST(EnumerableExtension, UnweightedChoice) {
    std::mt19937 generator(5);
    // The inner handler checks the message and rethrows, so the outer macro can still check the
    // type. Without the rethrow, EXPECT_THROW would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                fu::choice(std::vector<int>{}, generator);
            } catch (const fu::InvalidOperation& e) {
                EXPECT_STREQ(e.what(), "Sequence contains no elements");
                throw;
            }
        },
        fu::InvalidOperation);
    std::set<int> seen;
    // With even draws, the chance that 50 rounds miss one of the three values is below one in a
    // hundred million.
    for (int i = 0; i < 50; ++i) {
        seen.insert(fu::choice(std::vector<int>{1, 2, 3}, generator));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(EnumerableExtension, WeightedPickFollowsTheRunningSum) {
    using fu::detail::pickWeighted;
    const std::vector<char> abc{'A', 'B', 'C'};
    const std::vector<int> weights{1, 0, 3};
    struct Case {
        int r;
        char expected;
    };
    // The pick is the first element whose running sum exceeds r. The sums are 1, 1 and 4, so r=0
    // gives A, while r=1 passes A and B (1 is not above 1) and gives C. A zero weight never raises
    // the sum, so B cannot be reached.
    for (const auto& c : std::vector<Case>{{0, 'A'}, {1, 'C'}, {2, 'C'}, {3, 'C'}}) {
        EXPECT_EQ(pickWeighted(abc, weights, c.r), c.expected) << c.r;
    }
    EXPECT_EQ(pickWeighted(abc, std::vector<int>{2}, 1), 'A'); // extra elements are never chosen
    const std::vector<char> ab{'A', 'B'};
    // B is reached at sum 2, before the surplus third weight matters. With r=2 below, both
    // elements are passed and that third weight has no partner, which is reported as a length
    // mismatch.
    EXPECT_EQ(pickWeighted(ab, std::vector<int>{1, 1, 1}, 1), 'B');
    // Turns a call into its failure text, so an unexpected success shows up as a readable
    // mismatch. Exceptions of other types pass through and fail the test.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const fu::InvalidOperation& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([&] { pickWeighted(ab, std::vector<int>{1, 1, 1}, 2); }), "The number of items is different");
    EXPECT_EQ(message([&] { pickWeighted(ab, std::vector<int>{0, 0}, 0); }), "Sequence contains no matching element");
    // The float sums end at exactly 1.0, which is not above r, so a draw equal to the total
    // matches nothing.
    EXPECT_EQ(message([&] {
                  pickWeighted(ab, std::vector<float>{0.5f, 0.5f}, 1.0f);
              }),
              "Sequence contains no matching element");
}

TEST(EnumerableExtension, WeightedChoiceThroughAGenerator) {
    std::mt19937 generator(9);
    std::map<char, int> picks;
    // Each round picks once with int and once with float weights, 400 picks in all. With weights
    // 1, 0 and 3, about 100 should be A and 300 C, which leaves a wide margin for the comparison
    // below.
    for (int i = 0; i < 200; ++i) {
        ++picks[fu::choice(std::vector<char>{'A', 'B', 'C'}, std::vector<int>{1, 0, 3}, generator)];
        ++picks[fu::choice(std::vector<char>{'A', 'B', 'C'}, std::vector<float>{1.0f, 0.0f, 3.0f}, generator)];
    }
    EXPECT_EQ(picks.count('B'), 0u);
    EXPECT_GT(picks['C'], picks['A']);
    EXPECT_THROW(fu::choice(std::vector<char>{'A', 'B'}, std::vector<int>{0, 0}, generator), fu::InvalidOperation);
    // The total INT_MAX + 1 does not fit in an int, so it must be reported as an error before it
    // can be used as the range of a draw.
    EXPECT_THROW(fu::choice(std::vector<char>{'A', 'B'}, std::vector<int>{INT_MAX, 1}, generator), std::overflow_error);
}

TEST(EnumerableExtension, LazyShapes) {
    using Numbered = std::vector<std::pair<int, std::string>>;
    auto numbered = fu::enumerate(std::vector<std::string>{"x", "y"}, 1);
    EXPECT_EQ(collect(numbered), (Numbered{{1, "x"}, {2, "y"}}));
    EXPECT_EQ(collect(numbered), (Numbered{{1, "x"}, {2, "y"}})); // numbering starts again on every walk

    EXPECT_EQ(collect(fu::toEnumerable(5)), (std::vector<int>{5}));

    const auto untyped = fu::toEnumerable(std::make_tuple(1, std::string("a")));
    ASSERT_EQ(untyped.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(untyped[0]), 1);
    EXPECT_EQ(std::any_cast<std::string>(untyped[1]), "a");
    // The cast to int happens when an element is read, not when the sequence is built or advanced.
    // The int at the front therefore reads normally, stepping to the string succeeds, and only
    // dereferencing it throws.
    auto typed = fu::toEnumerable<int>(std::make_tuple(1, std::string("a")));
    auto it = typed.begin();
    EXPECT_EQ(*it, 1);
    ++it;
    EXPECT_THROW(*it, std::bad_any_cast);

    auto cycled = fu::cycle(std::vector<int>{1, 2});
    std::vector<int> firstSix;
    // A cycle over a non-empty source has no end, so the break is what terminates this loop. An
    // empty source must end at once, or the collect below would never return.
    for (int n : cycled) {
        firstSix.push_back(n);
        if (firstSix.size() == 6) {
            break;
        }
    }
    EXPECT_EQ(firstSix, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(collect(fu::cycle(std::vector<int>{})).empty());
    // Five steps past a single element with one begin show that later rounds replay remembered
    // elements instead of walking the source again.
    CountingRange<int> once({7});
    auto repeated = fu::cycle(once);
    auto c = repeated.begin();
    for (int i = 0; i < 5; ++i) {
        ++c;
    }
    EXPECT_EQ(*c, 7);
    EXPECT_EQ(once.counts().begins, 1);
    EXPECT_EQ(once.counts().live, 0); // the source is released once it has been read
}

TEST(EnumerableExtension, SplitAndSnapshots) {
    const auto [even, odd] = fu::split(std::vector<int>{1, 2, 3, 4}, [](int n) { return n % 2 == 0; });
    EXPECT_EQ(even, (std::vector<int>{2, 4}));
    EXPECT_EQ(odd, (std::vector<int>{1, 3}));
    const auto [none, alsoNone] = fu::split(std::vector<int>{}, [](int) { return true; });
    EXPECT_TRUE(none.empty() && alsoNone.empty());

    std::vector<int> source{1, 2};
    // The snapshot owns its elements, so growing source afterwards changes neither its size nor
    // its contents.
    const auto snapshot = fu::toReadOnlyCollection(source);
    source.push_back(3);
    EXPECT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[1], 2);
}

TEST(Item, PredicatesAndIdentity) {
    int value = 0;
    EXPECT_TRUE(fu::Item::isNull(static_cast<int*>(nullptr)));
    // Zero is a value, not an absence; among these inputs only an empty pointer or an empty
    // optional counts as null.
    EXPECT_FALSE(fu::Item::isNull(0));
    EXPECT_TRUE(fu::Item::isNull(std::optional<int>()));
    EXPECT_TRUE(fu::Item::isNotNull(&value));
    EXPECT_TRUE(fu::Item::isFalse(false));
    EXPECT_TRUE(fu::Item::isTrue(true));
    EXPECT_EQ(&fu::Item::s(value), &value);
}

TEST(EnumerableExtension, EnumerateTakesALazyTemporary) {
    std::mt19937 generator(7);
    std::vector<int> indices;
    std::vector<int> values;
    // The shuffle result is a temporary handed straight to enumerate, so the loop depends on
    // enumerate keeping it usable for the whole walk. Numbering starts at 0 when no start is
    // given, and values are sorted afterwards because their order is random.
    for (auto&& [index, value] : fu::enumerate(fu::shuffle(std::vector<int>{1, 2, 3}, generator))) {
        indices.push_back(index);
        values.push_back(value);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    std::ranges::sort(values);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}
