/*
 * Fixes the numeric behaviour of the random generator: its exact sequence, the bounds of its
 * integer and float ranges, its vector shapes and its shuffle. Fixed seeds make the statistical
 * checks give the same result on each run. The float mapping is also tested directly through two
 * static functions, because its end points are too rare to wait for in random draws.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <set>

namespace engine {
namespace {

constexpr auto intMin = std::numeric_limits<std::int32_t>::min();
constexpr auto intMax = std::numeric_limits<std::int32_t>::max();

// Reference values from an independent implementation of xoshiro256** and of these mappings.
TEST(Random, SequenceIsFixedForASeed) {
    Random raw(42);
    EXPECT_EQ(raw.next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(raw.next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(raw.next(), 0xae17533239e499a1ull);
    EXPECT_EQ(raw.next(), 0xecb8ad4703b360a1ull);

    // One generator serves all the calls below, so the expected values depend on their order and
    // number. An extra draw inside any of these methods would shift everything after it.
    Random r(7);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) {
        got.push_back(r.range(0, 10));
    }
    for (int i = 0; i < 4; ++i) {
        got.push_back(r.range(-5, 5));
    }
    for (int i = 0; i < 4; ++i) {
        got.push_back(r.range(5, 2));
    }
    EXPECT_EQ(got, (std::vector<int>{7, 2, 8, 9, 9, 8, 0, 1, -1, -4, 0, 2, 3, 3, 4, 4}));
    // Compared exactly, without a tolerance, so a change in how bits become a float shows up even
    // in the last place.
    EXPECT_EQ(r.value(), 0.25669798254966736f);
    EXPECT_EQ(r.value(), 0.46625813841819763f);
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random a(99);
    const auto first = a.next();
    a.next();
    a.setSeed(99);
    EXPECT_EQ(a.next(), first);
    EXPECT_NE(Random(1).next(), Random(2).next());
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        std::int32_t min, max, lowest, highest;
    };
    // Equal bounds return that bound. Reversed bounds still include the first and exclude the
    // second, so from 5 to 2 the results are 3, 4 and 5. The last two rows sit at the ends of the
    // 32-bit range, where careless arithmetic would overflow.
    const std::vector<Case> cases = {
        {0, 1, 0, 0},
        {0, 2, 0, 1},
        {-3, 3, -3, 2},
        {5, 5, 5, 5},
        {5, 2, 3, 5},
        {-50, 50, -50, 49},
        {intMax - 2, intMax, intMax - 2, intMax - 1},
        {intMin, intMin + 2, intMin, intMin + 1},
    };
    Random r(2024);
    for (const auto& c : cases) {
        std::set<std::int32_t> seen;
        // The widest case has 100 values, so 2000 draws give each about 20 hits and make missing
        // an end very unlikely.
        for (int i = 0; i < 2000; ++i) {
            const auto v = r.range(c.min, c.max);
            ASSERT_GE(v, c.lowest) << c.min << ".." << c.max;
            ASSERT_LE(v, c.highest) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // The set is sorted, so its first and last elements are the smallest and largest values
        // drawn. Reaching both shows that the range is not too narrow.
        EXPECT_EQ(*seen.begin(), c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.min << ".." << c.max;
    }
}

TEST(Random, FullIntegerRangeStaysInBoundsAndReachesBothHalves) {
    Random r(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, which does not fit a signed 32-bit integer; computing it in
        // that type would overflow.
        const auto v = r.range(intMin, intMax);
        ASSERT_LT(v, intMax);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatMappingIncludesBothBounds) {
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(~0ull), 1.0f);
    // Subtracting 2^40 lowers the top 24 bits by one, and that is already enough to fall below 1.
    EXPECT_LT(Random::unitFromBits(~0ull - (1ull << 40)), 1.0f);
    struct Case {
        float min, max;
    };
    // With the largest floats as bounds, their difference overflows to infinity, so the mapping
    // cannot simply scale max minus min. Reversed bounds must still give the first at 0 and the
    // second at 1.
    const std::vector<Case> cases = {{0.0f, 1.0f},
                                     {-1.0f, 1.0f},
                                     {2.5f, 2.5f},
                                     {1.0f, -1.0f},
                                     {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                                     {0.1f, 0.3f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Random::lerpClamped(c.min, c.max, 0.0f), c.min);
        EXPECT_EQ(Random::lerpClamped(c.min, c.max, 1.0f), c.max);
        const float mid = Random::lerpClamped(c.min, c.max, 0.5f);
        EXPECT_GE(mid, std::min(c.min, c.max));
        EXPECT_LE(mid, std::max(c.min, c.max));
    }
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
}

TEST(Random, VectorsLieInsideOrOnTheUnitShapes) {
    Random r(11);
    for (int i = 0; i < 500; ++i) {
        // The small allowance covers float rounding in the vector and in its length.
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
    }
}

TEST(Random, ShuffleKeepsTheItemsAndReachesEveryOrder) {
    Random r(8);
    std::set<std::vector<int>> orders;
    // Three items have 3! = 6 orders, so each is expected about 100 times.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> items{1, 2, 3};
        r.shuffle(std::span<int>(items));
        orders.insert(items);
        auto sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(orders.size(), 6u);
}

} // namespace
} // namespace engine
