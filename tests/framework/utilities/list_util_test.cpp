/*
 * Checks helpers that look at neighbouring elements, walk a tree or view an existing array. The
 * focus is on how much work a walk does: key calls are counted, and each request for children is
 * recorded, so reading ahead would be noticed. Other cases change a vector in the middle of a walk
 * to show that the view reads live data. Empty inputs are covered for most helpers and give empty
 * results, or true for the sortedness check.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/list_util.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;

TEST(ListUtil, TakeSameYieldsTheLeadingRunOfTheFirstKey) {
    struct Case {
        std::vector<int> list;
        std::vector<int> expected;
        int keyCalls;
    };
    // The last number counts key calls. For 3,3,5,3 it is three: two for the run and one for the 5
    // that ends it, so the final 3 is never examined even though its key matches again.
    const std::vector<Case> cases = {
        {{3, 3, 5, 3}, {3, 3}, 3},
        {{7}, {7}, 1},
        {{}, {}, 0},
        {{2, 2, 2}, {2, 2, 2}, 3},
    };
    for (const auto& c : cases) {
        int calls = 0;
        CountingRange<int> input(c.list);
        EXPECT_EQ(collect(fu::takeSame(input,
                                       [&](int v) {
                                           ++calls;
                                           return v;
                                       })),
                  c.expected);
        EXPECT_EQ(calls, c.keyCalls);
    }
    // an absent first key ends the run after the first element
    EXPECT_EQ(collect(fu::takeSame(std::vector<int>{1, 1}, [](int) { return std::optional<int>(); })),
              (std::vector<int>{1}));
}

TEST(ListUtil, OrderAndNeighbours) {
    EXPECT_TRUE(fu::isSortedAscending(std::vector<int>{}));
    EXPECT_TRUE(fu::isSortedAscending(std::vector<int>{1, 2, 2, 5}));
    EXPECT_FALSE(fu::isSortedAscending(std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(fu::isSortedAscending(std::vector<int>{4})); // no comparison with a default value

    using Pair = std::pair<char, char>;
    // Every element appears once as the current one, so three elements give three pairs. The first
    // has no predecessor and is paired with the default character.
    EXPECT_EQ(collect(fu::getPrevAndCurrentPairs(std::vector<char>{'a', 'b', 'c'})),
              (std::vector<Pair>{{'\0', 'a'}, {'a', 'b'}, {'b', 'c'}}));
    EXPECT_TRUE(collect(fu::getPrevAndCurrentPairs(std::vector<char>{})).empty());
}

TEST(ListUtil, DepthFirstTraversalIsPreOrderAndAsksForChildrenOnlyWhenMovingOn) {
    // B is deliberately absent from the map while C is present with an empty list, so both ways of
    // having no children are walked.
    const std::map<std::string, std::vector<std::string>> tree{{"R", {"A", "B"}}, {"A", {"C"}}, {"C", {}}};
    std::vector<std::string> asked;
    auto childrenOf = [&](const std::string& node) -> std::optional<std::vector<std::string>> {
        asked.push_back(node);
        const auto found = tree.find(node);
        if (found == tree.end()) {
            return std::nullopt; // a leaf without an entry has no children at all
        }
        return found->second;
    };
    auto walk = fu::depthFirstTraversal(std::string("R"), childrenOf);
    // The number is the depth below the start. C at depth 2 comes before B at depth 1, because the
    // whole branch under A is finished before its sibling.
    EXPECT_EQ(collect(walk), (std::vector<std::pair<std::string, int>>{{"R", 0}, {"A", 1}, {"C", 2}, {"B", 1}}));

    asked.clear();
    // A fresh walk from the same object starts at the root again. Reading the root must not ask
    // for its children; that is left until the iterator moves on.
    auto it = walk.begin();
    EXPECT_EQ(it->first, "R");
    EXPECT_TRUE(asked.empty());
}

TEST(ListUtil, ArrayViewsReadEachSlotWhenReached) {
    std::vector<int> numbers{1, 2, 3};
    auto view = fu::list(numbers);
    auto it = view.begin();
    // The slot is changed after the walk began but before it is reached, so reading 20 shows that
    // the view refers to the vector and holds no copy. The vector must outlive the view.
    numbers[1] = 20;
    ++it;
    EXPECT_EQ(*it, 20);
    EXPECT_EQ(collect(view), (std::vector<int>{1, 20, 3}));

    std::string a = "a", b = "b";
    std::vector<std::string*> withNull{&a, nullptr, &b};
    // Nulls are left out and the remaining pointers keep their order and identity.
    EXPECT_EQ(collect(fu::nonNull(withNull)), (std::vector<std::string*>{&a, &b}));
    std::vector<std::string*> empty;
    EXPECT_TRUE(collect(fu::nonNull(empty)).empty());
}
