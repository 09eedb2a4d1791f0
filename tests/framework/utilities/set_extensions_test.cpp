/*
 * Checks small helpers for sequences, sets, queues and stacks: dropping repeats, finding by
 * position or identity, capping groups, and adding or taking many elements at once. The lazy ones
 * are run through collect to get a vector to compare. Bad positions give an absent value, while
 * asking for an element that does not exist in a set, group or queue raises InvalidOperation.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/set_extensions.h"
#include "framework/utilities/tuple_extensions.h"

#include <gtest/gtest.h>
#include <memory>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <unordered_set>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;

TEST(SetExtensions, IgnoreRepeatsKeepsTheFirstOfEachRun) {
    EXPECT_EQ(collect(fu::ignoreRepeats(std::vector<std::string>{"a", "a", "b", "b", "a"})),
              (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(collect(fu::ignoreRepeats(std::vector<int>{1, 1, 2})), (std::vector<int>{1, 2}));
    // the previous value starts as the default, so a leading default value counts as a repeat
    EXPECT_EQ(collect(fu::ignoreRepeats(std::vector<int>{0, 0, 1})), (std::vector<int>{1}));

    // Two separate objects with the same value, to tell comparing by content from comparing by
    // address.
    auto a = std::make_shared<int>(1), alsoOne = std::make_shared<int>(1);
    using Ptrs = std::vector<std::shared_ptr<int>>;
    // A null is not treated as a repeat, not even of another null. In the last of these checks the
    // null also parts two equal values, so both stay.
    EXPECT_EQ(collect(fu::ignoreRepeats(Ptrs{nullptr, nullptr})), (Ptrs{nullptr, nullptr}));
    EXPECT_EQ(collect(fu::ignoreRepeats(Ptrs{a, alsoOne})), (Ptrs{a})); // equal by what they point to
    EXPECT_EQ(collect(fu::ignoreRepeats(Ptrs{a, nullptr, alsoOne})), (Ptrs{a, nullptr, alsoOne}));
}

TEST(SetExtensions, PositionalLookups) {
    const std::vector<std::string> words{"x", "y", "z"};
    struct Case {
        int index;
        std::optional<std::string> expected;
    };
    for (const auto& c : std::vector<Case>{{2, "z"}, {3, std::nullopt}, {-1, std::nullopt}, {0, "x"}}) {
        EXPECT_EQ(fu::enumerableElementAt(words, c.index), c.expected) << c.index;
    }

    EXPECT_EQ(fu::enumerableIndexOf(words, words[1]), 1);
    const std::string equalButOther = "y";
    EXPECT_EQ(fu::enumerableIndexOf(words, equalButOther), -1); // identity, not equality
    const int five = 5;
    EXPECT_EQ(fu::enumerableIndexOf(std::vector<int>{4, 5}, five), -1);
    // The vector holds a copy of the shared pointer, yet it is found, because for pointers
    // identity means the object pointed to. The null before it is passed over.
    auto object = std::make_shared<int>(1);
    EXPECT_EQ(fu::enumerableIndexOf(std::vector<std::shared_ptr<int>>{nullptr, object}, object), 1);
}

TEST(SetExtensions, LimitGroupsCapsEachGroup) {
    const std::vector<std::vector<int>> groups{{1, 2, 3}, {4, 5}};
    EXPECT_EQ(collect(fu::limitGroups(groups, [](int) { return 2; })), (std::vector<int>{1, 2, 4, 5}));
    // The callback is given the first element of a group and returns that group's cap. The group
    // starting with 1 gets 0 and vanishes; the other gets 9, more than its two elements, and is
    // kept whole. A negative cap acts like 0.
    EXPECT_EQ(collect(fu::limitGroups(groups, [](int first) { return first == 1 ? 0 : 9; })), (std::vector<int>{4, 5}));
    EXPECT_EQ(collect(fu::limitGroups(groups, [](int) { return -1; })), (std::vector<int>{}));

    // works over groupings too
    using Pairs = std::vector<std::pair<int, char>>;
    const auto grouped = collect(fu::groupBy(Pairs{{1, 'a'}, {2, 'a'}, {3, 'b'}}, [](int, char c) { return c; }));
    EXPECT_EQ(collect(fu::limitGroups(grouped, [](const auto&) { return 1; })), (Pairs{{1, 'a'}, {3, 'b'}}));

    // An empty group has no first element to ask the callback about, so it is an error and not
    // skipped.
    const std::vector<std::vector<int>> withEmpty{{1}, {}};
    EXPECT_THROW(collect(fu::limitGroups(withEmpty, [](int) { return 1; })), fu::InvalidOperation);
}

TEST(SetExtensions, BulkChanges) {
    std::set<int> set{1};
    fu::addRange(set, std::vector<int>{2, 3, 2});
    EXPECT_EQ(set, (std::set<int>{1, 2, 3}));
    // Removing 7, which is not in the set, does nothing.
    fu::removeRange(set, std::vector<int>{1, 7});
    EXPECT_EQ(set, (std::set<int>{2, 3}));

    EXPECT_EQ(fu::makeHashSet(std::vector<int>{1, 2}, std::vector<int>{2, 3}), (std::unordered_set<int>{1, 2, 3}));
    // One element only, since an unordered set promises no order.
    EXPECT_EQ(fu::first(std::unordered_set<int>{4}), 4);
    // Caught by hand because the message is checked as well as the type.
    try {
        fu::first(std::unordered_set<int>{});
        FAIL();
    } catch (const fu::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "No elements.");
    }
}

TEST(QueueAndStackExtensions, RangesKeepTheirOrder) {
    std::queue<int> queue;
    fu::addRange(queue, std::vector<int>{1, 2, 3});
    EXPECT_EQ(fu::dequeueIntoList(queue, 2), (std::vector<int>{1, 2}));
    // A count of zero or less takes nothing and leaves the remaining 3 in place.
    for (int count : {0, -5}) {
        EXPECT_TRUE(fu::dequeueIntoList(queue, count).empty());
    }
    EXPECT_EQ(queue.size(), 1u);
    // asking for more than the queue holds fails before anything is lost
    EXPECT_THROW(fu::dequeueIntoList(queue, 2), fu::InvalidOperation);
    EXPECT_EQ(queue.size(), 1u);

    std::stack<int> stack;
    // Elements are pushed in range order, so the last one ends on top and comes off first.
    fu::pushRange(stack, std::vector<int>{1, 2, 3});
    std::vector<int> popped;
    while (!stack.empty()) {
        popped.push_back(stack.top());
        stack.pop();
    }
    EXPECT_EQ(popped, (std::vector<int>{3, 2, 1}));
}
