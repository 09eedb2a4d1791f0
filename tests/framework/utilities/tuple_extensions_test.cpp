/*
 * Checks the sequence helpers whose callbacks take the two halves of a pair as separate arguments:
 * walking, searching, projecting, grouping, folding and converting. Filters, ordering and groups
 * still yield whole pairs, while projections yield what the callback returns. CountingRange shows
 * how far a source was read, and failure turns an exception into its text so that the exact
 * messages can be compared.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/enumerable_extension.h"
#include "framework/utilities/tuple_extensions.h"
#include "framework/utilities/zip.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;
using Pair = std::pair<int, char>;
using Pairs = std::vector<Pair>;

namespace {
// Gives the message of the exception a call throws, or a fixed text when it throws nothing, so a
// missing exception fails the comparison with readable output.
std::string failure(auto&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}
} // namespace

TEST(TupleExtensions, ForEachSpreadsEachPairAndStopsAtAFailure) {
    std::vector<std::string> calls;
    fu::forEach(std::vector<std::pair<char, int>>{{'a', 1}, {'b', 2}},
                [&](char c, int n) { calls.push_back(std::string(1, c) + std::to_string(n)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b2"}));

    // over a lazy zip, each pair is made just before its action runs
    CountingRange<int> keys({1, 2}), values({10, 20});
    std::vector<int> advancesSeen;
    // Had the pairs been gathered first, both entries would show the same count instead of 1 and
    // then 2.
    fu::forEach(fu::zip(keys, values), [&](int, int) { advancesSeen.push_back(keys.counts().advances); });
    EXPECT_EQ(advancesSeen, (std::vector<int>{1, 2}));

    CountingRange<Pair> pairs({{1, 'a'}, {2, 'b'}});
    // The action throws on the first pair, so the second must not be read, and the abandoned walk
    // must leave nothing live on the source.
    EXPECT_THROW(fu::forEach(pairs, [](int, char) { throw std::runtime_error("first"); }), std::runtime_error);
    EXPECT_EQ(pairs.counts().advances, 1);
    EXPECT_EQ(pairs.counts().live, 0);

    std::vector<Pair> growing{{1, 'a'}};
    // The action appends to the vector being walked, which could move its storage under a plain
    // loop. safeForEach visits only the pairs present at the start: (1, a) adds (2, a), which is
    // not visited, so the size ends at 2.
    fu::safeForEach(growing, [&](int n, char c) { growing.emplace_back(n + 1, c); });
    EXPECT_EQ(growing.size(), 2u);
}

TEST(TupleExtensions, SearchesWithTwoArgumentPredicates) {
    CountingRange<Pair> source({{1, 'a'}, {2, 'b'}, {3, 'b'}});
    auto isB = [](int, char c) { return c == 'b'; };
    auto isNine = [](int n, char) { return n == 9; };
    EXPECT_EQ(fu::first(source, isB), Pair(2, 'b'));
    // Has to come right after the first search, because the later ones read the same source and
    // raise the count.
    EXPECT_EQ(source.counts().advances, 2); // (3, b) never read
    EXPECT_EQ(fu::last(source, isB), Pair(3, 'b'));
    // The default is a value-initialized pair, 0 and a null character, so it cannot be told from a
    // real element holding those values.
    EXPECT_EQ(fu::firstOrDefault(source, isNine), Pair());
    EXPECT_EQ(fu::lastOrDefault(source, isNine), Pair());
    EXPECT_EQ(failure([&] { fu::first(source, isNine); }), "Sequence contains no matching element");
    EXPECT_EQ(failure([&] { fu::last(source, isNine); }), "Sequence contains no matching element");
    EXPECT_EQ(failure([&] { fu::single(source, isB); }), "Sequence contains more than one matching element");
    // The default stands in for no match only; two matches are still an error.
    EXPECT_EQ(failure([&] { fu::singleOrDefault(source, isB); }), "Sequence contains more than one matching element");
    EXPECT_EQ(failure([&] { fu::single(source, isNine); }), "Sequence contains no matching element");
    EXPECT_EQ(fu::singleOrDefault(source, isNine), Pair());
    EXPECT_EQ(fu::single(source, [](int n, char) { return n == 1; }), Pair(1, 'a'));

    const Pairs empty;
    // With no elements, all holds and any does not, whatever the predicate.
    EXPECT_TRUE(fu::all(empty, isB));
    EXPECT_FALSE(fu::any(empty, isB));
    EXPECT_FALSE(fu::all(source, isB));
    EXPECT_TRUE(fu::any(source, isB));
}

TEST(TupleExtensions, ProjectionsOrderingAndGrouping) {
    const Pairs source{{1, 'b'}, {2, 'a'}, {3, 'b'}};
    EXPECT_EQ(collect(fu::where(source, [](int, char c) { return c == 'b'; })), (Pairs{{1, 'b'}, {3, 'b'}}));
    EXPECT_EQ(collect(fu::select(source, [](int n, char) { return n * 2; })), (std::vector<int>{2, 4, 6}));
    // Each pair becomes a run of its letter: (1, b) gives b, (2, a) gives a twice and (3, b) gives
    // b three times, joined in source order.
    EXPECT_EQ(collect(fu::selectMany(source, [](int n, char c) { return std::vector<char>(std::size_t(n), c); })),
              (std::vector<char>{'b', 'a', 'a', 'b', 'b', 'b'}));
    // Sorting is stable: (1, b) stays ahead of (3, b).
    EXPECT_EQ(collect(fu::orderBy(source, [](int, char c) { return c; })), (Pairs{{2, 'a'}, {1, 'b'}, {3, 'b'}}));

    // Groups appear in the order their keys are first met, and items keep their source order.
    auto groups = collect(fu::groupBy(Pairs{{1, 'x'}, {2, 'y'}, {3, 'x'}}, [](int, char c) { return c; }));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].key, 'x');
    EXPECT_EQ(groups[0].items, (Pairs{{1, 'x'}, {3, 'x'}}));
    EXPECT_EQ(groups[1].key, 'y');

    // The seed 0 grows to 0 + 1 * 2 = 2 and then to 2 + 3 * 4 = 14.
    EXPECT_EQ(fu::aggregate(std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}, 0,
                            [](int acc, int a, int b) { return acc + a * b; }),
              14);
    EXPECT_EQ(fu::aggregate(std::vector<std::pair<int, int>>{}, 5, [](int acc, int, int) { return acc + 1; }), 5);
}

TEST(TupleExtensions, MinAndMaxFollowTheEmptySequenceRule) {
    const std::vector<std::pair<int, int>> source{{1, 5}, {2, 3}, {3, 3}};
    auto second = [](int, int s) { return s; };
    EXPECT_EQ(fu::min(source, second), 3);
    EXPECT_EQ(fu::max(source, second), 5);
    const std::vector<std::pair<int, int>> empty;
    EXPECT_EQ(failure([&] { fu::min(empty, second); }), "Sequence contains no elements");
    EXPECT_EQ(failure([&] { fu::max(empty, second); }), "Sequence contains no elements");

    // When the callback returns an optional, an empty source gives an absent result instead of an
    // exception. Here only (1, 5) yields a value.
    auto text = [](int, int s) { return s == 3 ? std::optional<std::string>() : std::optional<std::string>("t"); };
    EXPECT_EQ(fu::min(empty, text), std::nullopt);
    EXPECT_EQ(fu::min(source, text), std::optional<std::string>("t")); // absent values are skipped
}

TEST(TupleExtensions, ConversionsToMapsAndLists) {
    const auto map = fu::toDictionary(Pairs{{1, 'a'}, {2, 'b'}});
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(2), 'b');
    EXPECT_EQ(failure([] {
                  fu::toDictionary(Pairs{{1, 'a'}, {1, 'b'}});
              }),
              "An item with the same key has already been added. Key: 1");
    std::string a = "a";
    // Null pointer keys are refused; other pointers are looked up by address.
    EXPECT_THROW(fu::toDictionary(std::vector<std::pair<std::string*, int>>{{nullptr, 1}}), std::invalid_argument);
    EXPECT_TRUE(fu::toDictionary(std::vector<std::pair<std::string*, int>>{{&a, 1}}).contains(&a));

    const auto [numbers, letters] = fu::unzip(Pairs{{1, 'a'}, {2, 'b'}});
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(letters, (std::vector<char>{'a', 'b'}));
    const auto [none, alsoNone] = fu::unzip(Pairs{});
    EXPECT_TRUE(none.empty() && alsoNone.empty());

    // The first list takes the pairs that satisfy the predicate, the second the rest, both in
    // source order.
    const auto [odd, even] = fu::split(Pairs{{1, 'a'}, {2, 'b'}, {3, 'c'}}, [](int n, char) { return n % 2 == 1; });
    EXPECT_EQ(odd, (Pairs{{1, 'a'}, {3, 'c'}}));
    EXPECT_EQ(even, (Pairs{{2, 'b'}}));
}
