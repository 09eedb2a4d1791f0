#pragma once

#include "framework/utilities/enumerable_extension.h"
#include "framework/utilities/errors.h"
#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/list_extensions.h"
#include "framework/utilities/random_draw.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

// Random picks from lists and sequences, a search that also gives the position, and an insert that appends
// when the index is out of range.
namespace framework::utilities {

// Inserts `item` before the element at `index` when 0 <= index < count; appends it for any other index.
template <class List, class T>
void tryInsert(List& list, T&& item, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        list.insert(list.begin() + index, std::forward<T>(item));
    } else {
        list.push_back(std::forward<T>(item));
    }
}

// True with the first element `predicate` accepts and its position; false with the default value and the
// number of elements walked.
template <std::ranges::input_range R, class Pred>
bool tryGetItem(R&& source, Pred predicate, std::ranges::range_value_t<R>& item, int& index) {
    index = 0;
    for (auto&& element : source) {
        if (std::invoke(predicate, element)) {
            item = element;
            return true;
        }
        ++index;
    }
    item = {};
    return false;
}

// A uniformly drawn element; an empty list fails with std::out_of_range.
template <std::ranges::random_access_range R, std::uniform_random_bit_generator G>
requires std::ranges::sized_range<R>
auto randomElement(const R& list, G& generator) -> std::ranges::range_value_t<R> {
    return detail::checkedAt(list, detail::drawInt(generator, 0, static_cast<int>(std::ranges::size(list))));
}

// `amount` elements from distinct positions, in the order drawn; capped at the list's size.
template <std::ranges::random_access_range R, std::uniform_random_bit_generator G>
requires std::ranges::sized_range<R>
auto getListRandom(const R& seedData, int amount, G& generator) {
    std::vector<std::ranges::range_value_t<R>> picked;
    if (amount <= 0) {
        return picked;
    }
    std::vector<std::size_t> positions(std::ranges::size(seedData));
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::ranges::shuffle(positions, generator);
    positions.resize(std::min(positions.size(), static_cast<std::size_t>(amount)));
    for (std::size_t p : positions) {
        picked.push_back(seedData[p]);
    }
    return picked;
}

// `amount` draws from [rangeMin, rangeMax), repeats allowed, in draw order.
template <std::uniform_random_bit_generator G>
std::vector<int> getRandomListInt(int amount, int rangeMin, int rangeMax, G& generator) {
    std::vector<int> out(static_cast<std::size_t>(std::max(amount, 0)));
    std::ranges::generate(out, [&] { return detail::drawInt(generator, rangeMin, rangeMax); });
    return out;
}

// Lazily, every element in a new random order on each walk.
template <std::ranges::viewable_range R, std::uniform_random_bit_generator G>
auto shuffleSource(R&& source, G& generator) {
    return shuffle(std::forward<R>(source), generator);
}

// Lazily, the first `count` elements of a shuffle of the source.
template <std::ranges::viewable_range R, std::uniform_random_bit_generator G>
auto pickRandom(R&& source, int count, G& generator) {
    return sample(std::forward<R>(source), count, generator);
}

// One uniformly drawn element; an empty source fails with "Sequence contains no elements".
template <std::ranges::input_range R, std::uniform_random_bit_generator G>
auto pickRandom(R&& source, G& generator) -> std::ranges::range_value_t<R> {
    return choice(std::forward<R>(source), generator);
}

// Lazily, up to `count` distinct values of the source (read at the call) in random order, with `defaultValue`
// added once when the source is shorter than `count` and does not hold it already.
template <std::ranges::input_range R, class T, std::uniform_random_bit_generator G>
auto pickRandomOrDefault(R&& source, int count, const T& defaultValue, G& generator) {
    const auto items = detail::toVector(source);
    std::vector<std::ranges::range_value_t<R>> distinct;
    for (const auto& item : items) {
        if (std::ranges::find(distinct, item) == distinct.end()) {
            distinct.push_back(item);
        }
    }
    if (items.size() < static_cast<std::size_t>(std::max(count, 0)) &&
        std::ranges::find(distinct, defaultValue) == distinct.end()) {
        distinct.push_back(defaultValue);
    }
    return sample(std::move(distinct), count, generator);
}

// One of the source's distinct values, each equally likely; `defaultValue` for an empty source.
template <std::ranges::input_range R, class T, std::uniform_random_bit_generator G>
auto pickRandomOrDefault(R&& source, const T& defaultValue, G& generator) -> std::ranges::range_value_t<R> {
    for (auto&& value : pickRandomOrDefault(std::forward<R>(source), 1, defaultValue, generator)) {
        return value;
    }
    return defaultValue;
}

} // namespace framework::utilities
