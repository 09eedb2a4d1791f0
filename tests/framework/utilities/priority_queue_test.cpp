/*
 * Checks the order in which a priority queue hands out its elements, how it behaves when a
 * comparer or priority is unusable, and how a dictionary survives being flattened into two lists.
 * The queue tests fill a queue and empty it through drain, so one string shows the whole order.
 * The dictionary tests fill keyData and valueData by hand and then call onAfterDeserialize, or go
 * the other way with onBeforeSerialize.
 */
#include "framework/utilities/engine_serialized_dictionary.h"
#include "framework/utilities/priority_queue.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fu = framework::utilities;

namespace {
template <class Q>
std::string drain(Q& queue) {
    // Empties the caller's queue, so count and peek have to be checked before this runs.
    std::string out;
    while (queue.count() > 0) {
        out += queue.dequeue();
    }
    return out;
}
} // namespace

TEST(PriorityQueue, GreatestFirstAndFirstInAmongEquals) {
    struct Entry {
        char element;
        int priority;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"by priority", {{'a', 1}, {'b', 3}, {'c', 2}}, "bca"},
        {"equal priorities", {{'a', 5}, {'b', 5}, {'c', 5}}, "abc"},
        {"a greater one later", {{'a', 5}, {'b', 5}, {'c', 5}, {'d', 6}}, "dabc"},
        {"same element twice", {{'a', 1}, {'a', 1}}, "aa"},
    };
    for (const auto& c : cases) {
        fu::PriorityQueue<char, int> queue;
        for (const auto& e : c.entries) {
            queue.enqueue(e.element, e.priority);
        }
        EXPECT_EQ(queue.count(), static_cast<int>(c.entries.size())) << c.name;
        EXPECT_EQ(queue.peek(), c.expected[0]) << c.name;
        EXPECT_EQ(drain(queue), c.expected) << c.name;
    }
}

TEST(PriorityQueue, ComparersAndFailures) {
    fu::PriorityQueue<char, int> reversed(std::greater<int>{});
    reversed.enqueue('1', 1);
    reversed.enqueue('3', 3);
    reversed.enqueue('2', 2);
    EXPECT_EQ(drain(reversed), "123");

    // A three-way comparer works too: b - a is negative when a is the larger, which ranks larger
    // numbers lower. So z with 0 leads, and x and y tie and keep their arrival order.
    fu::PriorityQueue<char, int> threeWay([](int a, int b) { return b - a; });
    threeWay.enqueue('x', 1);
    threeWay.enqueue('y', 1);
    threeWay.enqueue('z', 0);
    EXPECT_EQ(drain(threeWay), "zxy");

    fu::PriorityQueue<char, int> empty;
    EXPECT_THROW(empty.peek(), std::out_of_range);
    EXPECT_THROW(empty.dequeue(), std::out_of_range);
    EXPECT_EQ(empty.count(), 0);

    fu::PriorityQueue<char, std::optional<int>> optional;
    EXPECT_THROW(optional.enqueue('a', std::nullopt), std::invalid_argument);
    EXPECT_EQ(optional.count(), 0);

    bool fail = false;
    fu::PriorityQueue<char, int> failing([&](int a, int b) {
        if (fail) {
            throw std::runtime_error("compare");
        }
        return a < b;
    });
    // The flag is still off here, so one element gets in; the next enqueue must compare against
    // it, throws, and may not leave its element behind.
    failing.enqueue('a', 1);
    fail = true;
    EXPECT_THROW(failing.enqueue('b', 2), std::runtime_error);
    EXPECT_EQ(failing.count(), 1);
}

TEST(EngineSerializedDictionary, RoundTripsThroughParallelLists) {
    fu::EngineSerializedDictionary<std::string, int> map;
    map["a"] = 1;
    map["b"] = 2;
    map.onBeforeSerialize();
    ASSERT_EQ(map.keyData.size(), 2u);
    ASSERT_EQ(map.valueData.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(map.at(map.keyData[i]), map.valueData[i]);
    }

    fu::EngineSerializedDictionary<std::string, int> read;
    // Three keys but two values: the key without a partner is dropped.
    read.keyData = {"x", "y", "z"};
    read.valueData = {1, 2};
    read.onAfterDeserialize();
    EXPECT_EQ(read.size(), 2u);
    EXPECT_FALSE(read.contains("z"));

    read.keyData = {"k", "k"};
    read.valueData = {1, 2};
    read.onAfterDeserialize();
    EXPECT_EQ(read.at("k"), 2);

    fu::EngineSerializedDictionary<std::shared_ptr<int>, int> pointers;
    auto key = std::make_shared<int>(1);
    // Pairs are loaded in order, so the one before the null key stays in the map after the throw.
    pointers.keyData = {key, nullptr};
    pointers.valueData = {1, 2};
    EXPECT_THROW(pointers.onAfterDeserialize(), std::invalid_argument);
    EXPECT_EQ(pointers.size(), 1u);
}
