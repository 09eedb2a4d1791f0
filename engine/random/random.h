#pragma once

#include "engine/core/math.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <utility>

namespace engine {

// A seedable random source with the engine's semantics. The same seed gives the same sequence on every
// platform and standard library: the generator is xoshiro256** seeded through splitmix64, and every mapping
// to integers, floats and vectors is written out here rather than left to <random>'s distributions.
// It is also a standard uniform random bit generator, so the same instance can drive the library's algorithms and
// the framework's random picks.
class Random {
public:
    using result_type = std::uint64_t;

    explicit Random(std::uint64_t seed);

    void setSeed(std::uint64_t seed);

    // An integer from min up to but excluding max. Equal bounds give min; when min > max the range turns
    // around and gives a value in (max, min].
    std::int32_t range(std::int32_t min, std::int32_t max);
    // A float from min to max, both bounds included (in either order).
    float range(float min, float max);
    // A float in [0, 1], both bounds included.
    float value();

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();

    // Fisher-Yates: every order equally likely.
    template <typename T>
    void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = below(static_cast<std::uint32_t>(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

    // The next raw 64 bits of the generator.
    std::uint64_t next();
    result_type operator()() { return next(); }
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    // The mappings from raw bits, exposed so their bounds can be checked directly.
    static float unitFromBits(std::uint64_t bits);
    static float lerpClamped(float min, float max, float t);

private:
    // Uniform in [0, bound), without modulo bias; bound > 0.
    std::uint32_t below(std::uint32_t bound);

    std::array<std::uint64_t, 4> state_{};
};

static_assert(std::uniform_random_bit_generator<Random>);

} // namespace engine
