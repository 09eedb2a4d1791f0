/*
 * Checks that an engine's random source is repeatable and fits the standard library's generator
 * interface. Expected numbers come from a separate generator given the same seed, so these tests
 * compare sequences without fixing their values.
 */
#include "engine/core/engine.h"
#include "engine/random/random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference, so the draws advance the caller's object.
std::vector<std::uint64_t> draws(Random& random, int count) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random());
    }
    return out;
}

TEST(EngineRandom, EveryEngineStartsFromTheSameSeed) {
    Engine first;
    Engine second;
    Random reference(Engine::kDefaultRandomSeed);
    const auto expected = draws(reference, 4);
    EXPECT_EQ(draws(first.random(), 4), expected);
    EXPECT_EQ(draws(second.random(), 4), expected);
}

TEST(EngineRandom, ReseedingReplaysThatSeed) {
    Engine engine;
    // This draw moves the generator off its start, so the check fails unless setting the seed
    // discards the old position.
    engine.random().next();
    engine.random().setSeed(5);
    Random reference(5);
    EXPECT_EQ(draws(engine.random(), 4), draws(reference, 4));
}

TEST(EngineRandom, DrivesTheStandardAlgorithmsReproducibly) {
    auto shuffled = [](std::uint64_t seed) {
        Random random(seed);
        std::vector<int> items(20);
        std::iota(items.begin(), items.end(), 0);
        std::ranges::shuffle(items, random);
        return items;
    };
    // Compared with a second run and not with a written-out order, because the standard leaves the
    // exact result of shuffle to the library.
    const auto once = shuffled(3);
    EXPECT_EQ(shuffled(3), once);
    EXPECT_TRUE(std::ranges::is_permutation(once, shuffled(4)));
    EXPECT_NE(shuffled(4), once);

    Random random(11);
    // About 100 hits per face are expected from 600 rolls, so 50 is a loose bound. Slot 0 stays
    // unused so that a face is its own index.
    std::uniform_int_distribution<int> die(1, 6);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 600; ++i) {
        ++seen.at(static_cast<std::size_t>(die(random)));
    }
    EXPECT_EQ(seen[0], 0);
    for (int face = 1; face <= 6; ++face) {
        EXPECT_GT(seen[static_cast<std::size_t>(face)], 50) << face;
    }
}

} // namespace
} // namespace engine
