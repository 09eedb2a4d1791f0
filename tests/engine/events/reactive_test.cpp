/*
 * Checks that a ReactiveProperty hands a new subscriber its current value at once and then reports
 * changes of value, in an order that leaves subscribers on the latest one.
 */
#include "engine/events/reactive.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactiveProperty, DeliversTheCurrentValueThenOnlyChanges) {
    ReactiveProperty<int> coins(5);
    std::vector<int> seen;
    Connection connection = coins.subscribe([&](const int& v) { seen.push_back(v); });
    coins = 5;
    coins = 8;
    // setValue follows the same rule as assignment: 8 is already stored, so the subscriber is not
    // told.
    coins.setValue(8);
    coins = 3;
    EXPECT_EQ(seen, (std::vector<int>{5, 8, 3}));
    connection.disconnect();
    coins = 9;
    EXPECT_EQ(seen, (std::vector<int>{5, 8, 3}));
    EXPECT_EQ(coins.value(), 9);
}

TEST(ReactiveProperty, ReadOnlyViewWatchesWithoutSetting) {
    ReactiveProperty<std::string> name("rat");
    const ReadOnlyReactiveProperty<std::string>& view = name;
    std::vector<std::string> seen;
    Connection connection = view.subscribe([&](const std::string& v) { seen.push_back(v); });
    name = "chef";
    EXPECT_EQ(view.value(), "chef");
    EXPECT_EQ(seen, (std::vector<std::string>{"rat", "chef"}));
}

TEST(ReactiveProperty, ChangeMadeInsideAHandlerReachesEverySubscriberLast) {
    ReactiveProperty<int> level(0);
    std::vector<int> first;
    std::vector<int> second;
    Connection clamp = level.subscribe([&](const int& v) {
        first.push_back(v);
        if (v > 10) {
            // Set while 12 is still being delivered. The 10 waits until watch has had the 12; sent
            // at once, it would reach watch first and leave 12 as its last value.
            level = 10;
        }
    });
    Connection watch = level.subscribe([&](const int& v) { second.push_back(v); });
    level = 12;
    EXPECT_EQ(level.value(), 10);
    EXPECT_EQ(first, (std::vector<int>{0, 12, 10}));
    EXPECT_EQ(second, (std::vector<int>{0, 12, 10})) << "the last value a subscriber saw is the current one";
}

} // namespace
} // namespace engine
