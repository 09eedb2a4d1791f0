/*
 * Checks the zip family over in-memory inputs: zip stops at the shortest, strictZip fails on
 * unequal lengths, zipLongest pads with default values, and IterTools offers the same stepping by
 * hand. Results are walked with collect or with an explicit iterator and compared with literal
 * lists. CountingRange inputs also report how often they were begun and advanced and how many
 * walks are still live, which makes laziness and early release observable. Those counts add up
 * over a range's life, so inputs are built afresh where exact numbers matter.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/zip.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;
using Pairs = std::vector<std::pair<int, int>>;

TEST(Zip, PairsByPositionAndStopsAtTheShortest) {
    struct Case {
        std::vector<int> first, second;
        Pairs expected;
        // The counts include the step that finds no element, so an input of n elements walked to
        // its end shows n + 1 advances.
        int firstAdvances, secondAdvances;
    };
    // The first input is stepped before the second, and the second is left alone once the first
    // has run out. For {1, 2, 3} with {10, 20}, the third step moves the first to 3 and then finds
    // the second exhausted, giving 3 and 3. With {1, 2} first, its third step fails and the second
    // stays at 2.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {10, 20}, {{1, 10}, {2, 20}}, 3, 3},
        {{1, 2}, {10, 20, 30}, {{1, 10}, {2, 20}}, 3, 2},
        {{}, {10, 20}, {}, 1, 0},
        {{1, 2, 3}, {4, 5, 6}, {{1, 4}, {2, 5}, {3, 6}}, 4, 3},
    };
    for (const auto& c : cases) {
        CountingRange<int> first(c.first), second(c.second);
        EXPECT_EQ(collect(fu::zip(first, second)), c.expected);
        EXPECT_EQ(first.counts().advances, c.firstAdvances);
        // Both inputs must be released at the end of the walk, including a longer one that was not
        // exhausted.
        EXPECT_EQ(first.counts().live, 0);
        EXPECT_EQ(second.counts().live, 0);
        // an empty first input means the second is obtained but never positioned past its start
        if (c.first.empty()) {
            EXPECT_EQ(second.counts().begins, 1);
        } else {
            EXPECT_EQ(second.counts().advances, c.secondAdvances);
        }
    }
}

TEST(Zip, IsLazyAndWalksItsInputsAgainOnEveryWalk) {
    CountingRange<int> first({1, 2}), second({3, 4});
    int selectorCalls = 0;
    auto zipped = fu::zip(first, second, [&](int a, int b) {
        ++selectorCalls;
        return a * b;
    });
    EXPECT_EQ(first.counts().begins, 0);
    EXPECT_EQ(selectorCalls, 0);
    EXPECT_EQ(collect(zipped), (std::vector<int>{3, 8}));
    EXPECT_EQ(collect(zipped), (std::vector<int>{3, 8}));
    // Two walks begin the input twice, and 2 pairs times 2 walks make 4 selector calls: nothing is
    // kept between walks, and the step that finds the end does not call the selector.
    EXPECT_EQ(first.counts().begins, 2);
    EXPECT_EQ(selectorCalls, 4);
}

TEST(Zip, ThreeInputsCallTheSelectorOncePerPositionInOrder) {
    std::vector<std::string> a{"A", "B", "C"}, b{"a", "b", "c"}, c{"1", "2", "3"};
    std::vector<std::string> calls;
    auto zipped = fu::zip(a, b, c, [&](const std::string& x, const std::string& y, const std::string& z) {
        calls.push_back(x + y + z);
        // Returning the running count exposes a repeated call: calling twice for one position
        // would shift the numbers away from 1, 2, 3.
        return calls.size();
    });
    EXPECT_EQ(collect(zipped), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Aa1", "Bb2", "Cc3"}));
    EXPECT_EQ(collect(fu::zip(a, b, c)).back(), std::make_tuple(std::string("C"), std::string("c"), std::string("3")));
}

TEST(Zip, StrictZipYieldsTheCommonPartThenFails) {
    CountingRange<int> first({1, 2}), second({7, 8, 9});
    auto zipped = fu::strictZip(first, second);
    Pairs seen;
    // Declared outside the try block so that the iterator's state can still be checked after the
    // failure.
    auto it = zipped.begin();
    try {
        // After {2, 8} the next step finds the first input exhausted while the second still has 9,
        // and that mismatch throws. The pairs already delivered stay valid.
        for (; it != zipped.end(); ++it) {
            seen.push_back(*it);
        }
        FAIL() << "no failure";
    } catch (const fu::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "The number of items is different");
    }
    EXPECT_EQ(seen, (Pairs{{1, 7}, {2, 8}}));
    EXPECT_EQ(first.counts().live, 0); // released before the failure arrived
    EXPECT_EQ(second.counts().live, 0);
    EXPECT_TRUE(it == zipped.end());

    // Equal lengths end normally, and two empty inputs count as equal.
    EXPECT_TRUE(collect(fu::strictZip(std::vector<int>{}, std::vector<int>{})).empty());
}

TEST(Zip, ZipLongestFillsInDefaults) {
    // The missing side is filled with a value-initialised int, 0, whichever input is the shorter.
    EXPECT_EQ(collect(fu::zipLongest(std::vector<int>{1, 2, 3}, std::vector<int>{7})), (Pairs{{1, 7}, {2, 0}, {3, 0}}));
    EXPECT_EQ(collect(fu::zipLongest(std::vector<int>{}, std::vector<int>{5})), (Pairs{{0, 5}}));
}

TEST(Zip, RangeOfRangesFormsAdvanceEveryInput) {
    using Rows = std::vector<std::vector<int>>;
    struct Case {
        const char* name;
        Rows inputs;
        Rows zip, longest;
    };
    // With {1}, {} and {2, 3}, zip yields no row because one input has nothing, while zipLongest
    // runs for the longest length, 2. With no inputs at all, both must end at once although there
    // is no input to report exhaustion.
    const std::vector<Case> cases = {
        {"unequal", {{1, 2}, {3, 4, 5}}, {{1, 3}, {2, 4}}, {{1, 3}, {2, 4}, {0, 5}}},
        {"with an empty one", {{1}, {}, {2, 3}}, {}, {{1, 0, 2}, {0, 0, 3}}},
        {"no inputs", {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collect(fu::zip(c.inputs)), c.zip) << c.name;
        EXPECT_EQ(collect(fu::zipLongest(c.inputs)), c.longest) << c.name;
    }
    EXPECT_THROW(collect(fu::strictZip(Rows{{1, 2}, {3}})), fu::InvalidOperation);

    std::vector<CountingRange<int>> counted{CountingRange<int>({1, 2}), CountingRange<int>({3, 4, 5})};
    collect(fu::zip(counted));
    // Unlike the two-input form, this one steps the later inputs even after an earlier one has run
    // out: the third step fails on {1, 2} but still moves {3, 4, 5}, so the count is 3 and not 2.
    EXPECT_EQ(counted[1].counts().advances, 3);
}

TEST(Zip, ReleasingAWalkEarlyReleasesEveryInput) {
    CountingRange<int> first({1, 2, 3}), second({4, 5, 6});
    auto zipped = fu::zip(first, second);
    {
        // The iterator already stands on the first pair here, so the inputs are held until it is
        // destroyed at the closing brace, with two pairs unread.
        auto it = zipped.begin();
        EXPECT_EQ(*it, std::make_pair(1, 4));
        EXPECT_EQ(first.counts().live, 1);
    }
    EXPECT_EQ(first.counts().live, 0);
    EXPECT_EQ(second.counts().live, 0);
}

TEST(Zip, AFailingSelectorReleasesTheInputsAndEndsTheWalk) {
    CountingRange<int> first({1, 2}), second({3, 4});
    auto zipped = fu::zip(first, second, [](int a, int) -> int {
        if (a == 2) {
            throw std::runtime_error("boom");
        }
        return a;
    });
    auto it = zipped.begin();
    // The selector runs when the iterator steps onto a pair, not when it is dereferenced: begin()
    // computes 1 from (1, 3), and the step to (2, 4) throws.
    EXPECT_THROW(++it, std::runtime_error);
    EXPECT_EQ(first.counts().live, 0);
    EXPECT_TRUE(it == zipped.end());
}

TEST(Zip, EnumeratorFunctionsAdvanceEveryInputAndStandInDefaults) {
    std::vector<std::vector<int>> inputs{{1, 2}, {}, {7}};
    auto enumerators = fu::IterTools::GetEnumerators(inputs);
    ASSERT_EQ(enumerators.size(), 3u);
    // Enumerators start before their first element. One call steps all of them and returns a flag
    // per input, in input order; that flag is what GetCurrentOrDefault needs to choose between the
    // element and 0.
    EXPECT_EQ(fu::IterTools::MoveNexts(enumerators), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(fu::IterTools::GetCurrentOrDefault(enumerators[0], true), 1);
    EXPECT_EQ(fu::IterTools::GetCurrentOrDefault(enumerators[1], false), 0);
    EXPECT_EQ(fu::IterTools::MoveNexts(enumerators), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(enumerators[0].Current(), 2);
    EXPECT_EQ(fu::IterTools::MoveNexts(enumerators), (std::vector<bool>{false, false, false}));

    std::vector<std::vector<int>> full{{1, 2}, {3, 4}};
    auto both = fu::IterTools::GetEnumerators(full);
    // GetCurrents takes no flags to stand in defaults, so it is read here after a step that
    // succeeded for both inputs.
    fu::IterTools::MoveNexts(both);
    EXPECT_EQ(fu::IterTools::GetCurrents(both), (std::vector<int>{1, 3}));

    // an exhausted or released enumerator answers "no element" for good
    auto again = fu::IterTools::GetEnumerators(inputs);
    // Released before the first step, so the false flags for {1, 2} and {7} come from the release
    // and not from running out.
    fu::IterTools::Dispose(again);
    EXPECT_EQ(fu::IterTools::MoveNexts(again), (std::vector<bool>{false, false, false}));
}

TEST(Zip, LazyResultsComposeAsTemporaries) {
    const std::vector<int> a{1, 2, 3};
    const std::vector<int> b{4, 5};
    std::vector<std::pair<std::pair<int, int>, int>> nested;
    // The inner zip is a temporary that may be gone before the loop body runs, so the outer result
    // has to own it rather than refer to it.
    for (auto&& element : fu::zip(fu::zip(a, b), a)) {
        nested.push_back(element);
    }
    EXPECT_EQ(nested, (std::vector<std::pair<std::pair<int, int>, int>>{{{1, 4}, 1}, {{2, 5}, 2}}));
}
