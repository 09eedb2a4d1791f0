/*
 * Checks helpers that search, read, change and walk lists and maps, with the stress on what
 * happens when nothing matches. Lookups fall back to a default value, conditional changes leave
 * the container alone, and a few calls throw. Call counters and CountingRange show where a search
 * stops. A small Shape hierarchy supplies objects whose run-time type differs from their static
 * type for the type filters and for cloning. Each test creates its own containers, and the order
 * of calls matters only inside a test.
 */
#include "framework/utilities/counting_range.h"
#include "framework/utilities/list_extensions.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace fu = framework::utilities;
using utilities_test::collect;
using utilities_test::CountingRange;

TEST(ListExtensions, FirstIndexFindsTheFirstMatchAndStopsThere) {
    struct Case {
        std::vector<char> list;
        char wanted;
        int expected;
        int calls;
    };
    // The last number is how often the predicate may run: one call when the first element matches,
    // all three when none does, and no calls for an empty list.
    const std::vector<Case> cases = {
        {{'a', 'b', 'a'}, 'a', 0, 1},
        {{'a', 'b', 'a'}, 'c', -1, 3},
        {{}, 'a', -1, 0},
        {{'x', 'y', 'z'}, 'y', 1, 2},
    };
    for (const auto& c : cases) {
        int calls = 0;
        EXPECT_EQ(fu::firstIndex(c.list,
                                 [&](char e) {
                                     ++calls;
                                     return e == c.wanted;
                                 }),
                  c.expected);
        EXPECT_EQ(calls, c.calls);
    }
    CountingRange<char> lazy({'p', 'q', 'r'});
    // The match is the last element, and the live count must still return to 0 when the search
    // returns from inside the walk.
    EXPECT_EQ(fu::indexOf(lazy, [](char e) { return e == 'r'; }), 2);
    EXPECT_EQ(lazy.counts().live, 0);
}

TEST(ListExtensions, PositionalAndKeyedReadsFallBackToTheDefault) {
    const std::vector<int> list{1, 2, 3};
    const std::array<int, 3> array{1, 2, 3};
    // Negative and too large indices both give the default 0, and index 3 is already outside three
    // elements. The vector and the array must agree.
    for (auto [index, expected] : std::vector<std::pair<int, int>>{{2, 3}, {3, 0}, {-1, 0}, {0, 1}}) {
        EXPECT_EQ(fu::getAtIndexOrDefault(list, index), expected) << index;
        EXPECT_EQ(fu::getAtIndexOrDefault(array, index), expected) << index;
    }

    const std::map<std::string, int> map{{"a", 1}};
    EXPECT_EQ(fu::getOrDefault(map, std::string("a")), 1);
    EXPECT_EQ(fu::getOrDefault(map, std::string("b")), 0);
    const int key = 5;
    // The null key really is stored with 9, so a result of 0 shows that a null key gets the
    // default whatever the map holds.
    const std::map<const int*, int> byPointer{{nullptr, 9}, {&key, 4}};
    EXPECT_EQ(fu::getOrDefault(byPointer, static_cast<const int*>(nullptr)), 0); // never looked up
    EXPECT_EQ(fu::getOrDefault(byPointer, &key), 4);

    std::mt19937 generator(7);
    EXPECT_THROW(fu::random(std::vector<int>{}, generator), std::out_of_range);
    EXPECT_EQ(fu::random(std::vector<int>{8}, generator), 8);

    EXPECT_EQ(fu::count(list), 3);
    const std::vector<int> numbers{1, 2, 3, 4, 5};
    EXPECT_EQ(fu::count(fu::views::filter(numbers, [](int n) { return n != 3; })), 4); // walked: not sized
}

TEST(ListExtensions, ExtremesKeepTheEarliestOfEqualScores) {
    const std::vector<std::string> words{"ccc", "a", "b"};
    auto length = [](const std::string& s) { return static_cast<float>(s.size()); };
    // The words a and b both score 1; the later one is not strictly smaller, so a stays.
    EXPECT_EQ(fu::minObj(words, length), "a");
    EXPECT_EQ(fu::maxObj(words, length), "ccc");
    EXPECT_EQ(fu::maxObj(std::vector<std::string>{}, length), "");

    // plain values: nothing beyond the start value is ever taken
    const std::vector<float> huge{INFINITY};
    // INFINITY cannot be strictly below any start value, so the element is not taken and the
    // default 0.0f comes back instead.
    EXPECT_EQ(fu::minObj(huge, [](float v) { return v; }), 0.0f);

    // nullable elements: the first is always taken, and a NaN score then blocks every later one
    int a = 1, b = 2;
    const std::vector<int*> pointers{&a, &b};
    // The first pointer scores NaN and is taken regardless. The comparison of 10.0 with NaN is
    // then false, so b cannot replace it although its score is a real number.
    EXPECT_EQ(fu::maxObj(pointers, [](int* p) { return *p == 1 ? NAN : 10.0; }), &a);
    const std::vector<int*> firstAbsent{nullptr, &b};
    // Both scores are 1.0, so a strict comparison alone would not let b win. It wins because a
    // null element is not kept as the best so far.
    EXPECT_EQ(fu::maxObj(firstAbsent, [](int*) { return 1.0; }), &b);

    // The two forms differ on ties and on empty lists, so they are not interchangeable. For
    // 5,2,2,9 the plain form gives the last minimum, index 2, and the comparer form the first,
    // index 1; for an empty list they give 0 and -1.
    EXPECT_EQ(fu::minIndex(std::vector<int>{5, 2, 2, 9}), 2);
    EXPECT_EQ(fu::minIndex(std::vector<int>{}), 0);
    auto compare = [](int x, int y) { return x - y; };
    EXPECT_EQ(fu::minIndex(std::vector<int>{5, 2, 2, 9}, compare), 1);
    EXPECT_EQ(fu::minIndex(std::vector<int>{}, compare), -1);
}

TEST(ListExtensions, MedianIsTheUpperMiddleAndLeavesTheListAlone) {
    std::vector<int> list{5, 1, 4};
    // Sorted, the list is 1,4,5 and index 3/2 = 1 holds 4. With true no sorting takes place, so
    // index 1 of 5,1,4 gives 1. For four elements index 2 is used, which makes the median of 1 to
    // 4 equal to 3.
    EXPECT_EQ(fu::median(list, false), 4);
    EXPECT_EQ(fu::median(list, true), 1); // trusted to be sorted
    EXPECT_EQ(list, (std::vector<int>{5, 1, 4}));
    EXPECT_EQ(fu::median(std::vector<int>{4, 3, 2, 1}, false), 3);
    EXPECT_EQ(fu::median(std::vector<int>{}, false), 0);
}

TEST(ListExtensions, ConditionalChanges) {
    std::vector<int> list;
    EXPECT_TRUE(fu::addOnce(list, 3));
    EXPECT_FALSE(fu::addOnce(list, 3));
    EXPECT_EQ(list, (std::vector<int>{3}));

    std::vector<std::string> named{"A1", "B", "A2"};
    auto isA = [](const std::string& s) { return s[0] == 'A'; };
    // Only the first match is replaced, in place, so A2 also satisfies the predicate but stays.
    // When nothing matches, the item is appended.
    fu::addOrReplace(named, std::string("A3"), isA);
    EXPECT_EQ(named, (std::vector<std::string>{"A3", "B", "A2"}));
    fu::addOrReplace(named, std::string("C"), [](const std::string& s) { return s == "C"; });
    EXPECT_EQ(named.back(), "C");

    std::vector<char> letters{'x', 'y', 'x'};
    EXPECT_TRUE(fu::removeFirst(letters, [](char c) { return c == 'x'; }));
    EXPECT_EQ(letters, (std::vector<char>{'y', 'x'}));
    std::vector<char> single{'y'};
    EXPECT_FALSE(fu::removeFirst(single, [](char c) { return c == 'x'; }));

    std::set<const int*> set;
    int v = 1;
    // The null is dropped silently. The cast gives the argument the set's element type, which a
    // bare nullptr does not have.
    fu::addNonNull(set, static_cast<const int*>(nullptr));
    fu::addNonNull(set, static_cast<const int*>(&v));
    EXPECT_EQ(set.size(), 1u);

    std::map<std::string, int> map;
    fu::addNonNullKey(map, std::string("k"), 1);
    // A repeated key is an error, while the null key further down is ignored without one. FAIL
    // marks the case where the second add wrongly succeeds.
    try {
        fu::addNonNullKey(map, std::string("k"), 2);
        FAIL();
    } catch (const fu::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: k");
    }
    std::map<const int*, int> byPointer;
    fu::addNonNullKey(byPointer, static_cast<const int*>(nullptr), 1);
    EXPECT_TRUE(byPointer.empty());
}

TEST(ListExtensions, GetOrAddCreatesOnlyWithoutAPresentMatch) {
    std::vector<int> numbers{1, 2};
    int created = 0;
    auto isSeven = [](int n) { return n == 7; };
    auto make = [&] {
        ++created;
        return 7;
    };
    // The first call appends 7 and the second finds it, so the factory runs once and the list
    // grows by one.
    EXPECT_EQ(fu::getOrAdd(numbers, isSeven, make), 7);
    EXPECT_EQ(fu::getOrAdd(numbers, isSeven, make), 7);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 7}));

    // a matching absent element counts as not found
    std::vector<std::shared_ptr<int>> pointers{nullptr};
    auto any = [](const std::shared_ptr<int>&) { return true; };
    // The predicate accepts everything, yet the stored null does not count as a hit, so a new
    // element is appended behind it. The reference points into the vector and is valid only until
    // the vector reallocates.
    auto& added = fu::getOrAdd(pointers, any, [] { return std::make_shared<int>(4); });
    EXPECT_EQ(*added, 4);
    EXPECT_EQ(pointers.size(), 2u);

    std::vector<std::string> words;
    // Without a factory a default-constructed element is added, here an empty string.
    fu::getOrAdd(words, [](const std::string& s) { return s.empty(); });
    EXPECT_EQ(words.size(), 1u);
}

TEST(ListExtensions, WalksAndNewLists) {
    std::vector<std::pair<int, int>> calls;
    // The walk ends with the shorter list, so 3 has no partner and is never passed on.
    fu::zipApply(std::vector<int>{1, 2, 3}, std::vector<int>{10, 20}, [&](int a, int b) { calls.emplace_back(a, b); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 10}, {2, 20}}));

    std::vector<std::pair<char, int>> indexed;
    fu::forEachIndex(std::vector<char>{'a', 'b'}, [&](char c, int i) { indexed.emplace_back(c, i); });
    EXPECT_EQ(indexed, (std::vector<std::pair<char, int>>{{'a', 0}, {'b', 1}}));

    int seen = 0;
    EXPECT_THROW(fu::forEach(std::vector<int>{1, 2, 3},
                             [&](int n) {
                                 if (n == 2) {
                                     throw std::runtime_error("stop");
                                 }
                                 ++seen;
                             }),
                 std::runtime_error);
    EXPECT_EQ(seen, 1);

    const auto [even, odd] = fu::splitOnPredicate(std::vector<int>{1, 2, 3, 4, 5, 6}, [](int n) { return n % 2 == 0; });
    EXPECT_EQ(even, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(odd, (std::vector<int>{1, 3, 5}));

    const std::vector<char> letters{'a', 'b', 'c', 'd', 'e'};
    // A step of 2 takes indices 0, 2 and 4, and a negative step counts by its size. Zero and a
    // step beyond the end both give just the first element, so zero must not reach a division or
    // remainder.
    EXPECT_EQ(collect(fu::everyNthElement(letters, 2)), (std::vector<char>{'a', 'c', 'e'}));
    EXPECT_EQ(collect(fu::everyNthElement(letters, -2)), (std::vector<char>{'a', 'c', 'e'}));
    EXPECT_EQ(collect(fu::everyNthElement(letters, 0)), (std::vector<char>{'a'}));
    EXPECT_EQ(collect(fu::everyNthElement(letters, 9)), (std::vector<char>{'a'}));

    // Padding uses the default value and only fills up to the minimum; a list that is already
    // longer is not cut.
    EXPECT_EQ(collect(fu::ensureMinLength(std::vector<int>{1, 2}, 4)), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(collect(fu::ensureMinLength(std::vector<int>{1, 2, 3}, 2)), (std::vector<int>{1, 2, 3}));

    std::string a = "a", b = "b";
    const std::vector<std::string*> withNulls{&a, nullptr, &b, nullptr};
    EXPECT_EQ(collect(fu::nullIndices(withNulls)), (std::vector<int>{1, 3}));
    // An int cannot be null, so the 0 is not mistaken for an absent element.
    EXPECT_TRUE(collect(fu::nullIndices(std::vector<int>{0, 1})).empty());

    // The value is meaningful only when the flag is true. An empty list counts as not all the
    // same, and after a mismatch the default is returned rather than the 7 seen first.
    EXPECT_EQ(fu::allSame(std::vector<int>{}), std::make_pair(false, 0));
    EXPECT_EQ(fu::allSame(std::vector<int>{7}), std::make_pair(true, 7));
    EXPECT_EQ(fu::allSame(std::vector<int>{7, 7, 8}), std::make_pair(false, 0));
}

namespace {
// The virtual members make this type polymorphic, which is what lets typeid on a base reference
// report the derived type.
struct Shape {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> clone() const { return std::make_unique<Shape>(*this); }
};
struct Circle : Shape {
    std::unique_ptr<Shape> clone() const override { return std::make_unique<Circle>(*this); }
};
struct Square : Shape {};
} // namespace

TEST(ListExtensions, RunTimeTypes) {
    Shape base;
    Circle circle;
    Square square;
    const std::vector<Shape*> shapes{&base, &circle, &square};
    EXPECT_EQ(fu::firstOfTypeOrDefault<Square>(shapes), &square);
    // The null element is passed over without being dereferenced, and with no Circle in the list
    // the result is null.
    EXPECT_EQ(fu::firstOfTypeOrDefault<Circle>(std::vector<Shape*>{nullptr, &base}), nullptr);
    const std::vector<std::shared_ptr<Shape>> shared{std::make_shared<Shape>(), std::make_shared<Circle>()};
    EXPECT_EQ(fu::firstOfTypeOrDefault<Circle>(shared), shared[1]);

    EXPECT_EQ(collect(fu::types(shapes)),
              (std::vector<std::type_index>{typeid(Shape), typeid(Circle), typeid(Square)}));
    const std::vector<Shape*> withNull{&base, nullptr};
    // Types are worked out one at a time as they are read. The first element is therefore usable,
    // and the null is reported only when it is dereferenced, not when the sequence is built or
    // advanced.
    auto types = fu::types(withNull);
    auto it = types.begin();
    EXPECT_EQ(*it, std::type_index(typeid(Shape)));
    ++it;
    EXPECT_THROW(*it, std::invalid_argument);

    const auto clones = fu::clone(std::vector<const Shape*>{&circle, &base});
    ASSERT_EQ(clones.size(), 2u);
    const Shape& firstClone = *clones[0];
    // A Circle behind a Shape pointer must be copied through its own clone; copying it as a Shape
    // would lose the derived type. The next check shows that the clone is a separate object.
    EXPECT_EQ(std::type_index(typeid(firstClone)), std::type_index(typeid(Circle)));
    EXPECT_NE(clones[0].get(), &circle);
    EXPECT_THROW(fu::clone(std::vector<const Shape*>{nullptr}), std::invalid_argument);
}
