/*
 * Turns one stream of 64-bit words into integers, floats and vectors. Every draw comes from
 * next(), which advances the four words of state_, and the mappings use the high bits of its
 * result. Some calls take a varying number of draws: below() and the sphere and circle loops
 * redraw on rejection, and an integer range with equal bounds takes none. Adding or removing a
 * call therefore shifts every later value of the same instance.
 */
#include "engine/random/random.h"

#include <algorithm>

namespace engine {
namespace {

// k must stay within 1 to 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr double unitSteps = 16777215.0; // 2^24 - 1: a float's mantissa holds every step exactly

} // namespace

Random::Random(std::uint64_t seed) {
    setSeed(seed);
}

void Random::setSeed(std::uint64_t seed) {
    for (auto& word : state_) {
        // The call advances the local seed by reference, so the four words differ and cannot all
        // be zero, a state the generator would never leave.
        word = splitmix64(seed);
    }
}

std::uint64_t Random::next() {
    // The result comes from the state before it is stepped.
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: the high word of a 32x32 product, rejecting the few low words that bias it.
    std::uint64_t product = (next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    // The threshold is below bound, so a low word of at least bound is already acceptable and the
    // costly modulo is skipped.
    if (low < bound) {
        // This is 2^32 mod bound, by unsigned wraparound: for bound 6 it is 4, so low words 0 to 3
        // are redrawn.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    if (min == max) {
        return min;
    }
    // Widened because the span can exceed 32 signed bits, though its size still fits an unsigned
    // 32-bit bound. For range(5, 2) the span is -3, below(3) gives 0 to 2, and the result is 5, 4
    // or 3.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span > 0) {
        return static_cast<std::int32_t>(min + static_cast<std::int64_t>(below(static_cast<std::uint32_t>(span))));
    }
    return static_cast<std::int32_t>(min - static_cast<std::int64_t>(below(static_cast<std::uint32_t>(-span))));
}

float Random::unitFromBits(std::uint64_t bits) {
    // The top 24 bits give 0 to 16777215, so all ones maps to exactly 1.
    return static_cast<float>(static_cast<double>(bits >> 40) / unitSteps);
}

float Random::lerpClamped(float min, float max, float t) {
    // In double so that neither the span nor the product overflows or rounds past a bound.
    const double result = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(result), std::min(min, max), std::max(min, max));
}

float Random::range(float min, float max) {
    return lerpClamped(min, max, value());
}

float Random::value() {
    return unitFromBits(next());
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        // A point this near the centre is redrawn, as dividing by its length would magnify
        // rounding error or divide by zero.
        if (lengthSquared > 1e-6f) {
            return p / std::sqrt(lengthSquared);
        }
    }
}

} // namespace engine
