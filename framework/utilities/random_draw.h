#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace framework::utilities::detail {

// An integer from lo (included) to hi (excluded); lo itself when the range is empty.
template <std::uniform_random_bit_generator G>
int drawInt(G& generator, int lo, int hi) {
    if (lo >= hi) {
        return lo;
    }
    return std::uniform_int_distribution<int>(lo, hi - 1)(generator);
}

// A float from lo to hi, both included; lo itself when the range is empty.
template <std::uniform_random_bit_generator G>
float drawFloat(G& generator, float lo, float hi) {
    if (!(lo < hi)) {
        return lo;
    }
    const float upper = std::nextafter(hi, std::numeric_limits<float>::infinity());
    return std::min(hi, std::uniform_real_distribution<float>(lo, upper)(generator));
}

} // namespace framework::utilities::detail
