#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/for_each.h"
#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/product.h"
#include "framework/utilities/random_draw.h"
#include "framework/utilities/range_views.h"
#include "framework/utilities/zip.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Actions over sequences, random orders, samples and choices, numbering, cycling, splitting, and single
// values or tuples seen as sequences. Random operations take the generator as an argument (any standard
// uniform random bit generator); lazy ones keep a reference to it, so it must outlive them.
namespace framework::utilities {

// Walks a copy of the sequence, so the action may change the source; it sees exactly the elements present
// at the call.
template <std::ranges::input_range R, class Action>
void safeForEach(R&& enumerable, Action action) {
    forEach(detail::toVector(enumerable), std::move(action));
}

namespace detail {
// Each walk reads the whole source at its first advance and yields at most `limit` elements of a fresh
// random permutation; a limit of 0 or less reads nothing.
template <class Input, class G>
auto shuffled(Input input, G& generator, int limit) {
    using T = std::ranges::range_value_t<Input>;
    return lazy([input = std::move(input), &generator, limit]() mutable {
        return [&input, &generator, limit, items = std::optional<std::vector<T>>(),
                next = std::size_t{0}]() mutable -> std::optional<T> {
            if (limit <= 0) {
                return std::nullopt;
            }
            if (!items) {
                items.emplace(toVector(input));
                std::ranges::shuffle(*items, generator);
            }
            if (next >= items->size() || next >= static_cast<std::size_t>(limit)) {
                return std::nullopt;
            }
            return std::move((*items)[next++]);
        };
    });
}

// The weighted pick for a drawn `r`: the first element after whose weight `r` drops below 0. Elements and
// weights go in lockstep and must have the same length up to the match.
template <class Elements, class Weights, class Number>
auto pickWeighted(Elements&& elements, const Weights& weights, Number r) {
    for (auto&& [element, weight] : strictZip(elements, weights)) {
        r -= weight;
        if (r < 0) {
            return element;
        }
    }
    throw InvalidOperation(messages::noMatch);
}

template <class Weights>
int sumWeights(const Weights& weights) {
    int sum = 0;
    for (int w : weights) {
        if (__builtin_add_overflow(sum, w, &sum)) {
            throw std::overflow_error("the weights add up beyond the 32-bit range");
        }
    }
    return sum;
}
} // namespace detail

// Lazily, every element in a new random order on each walk.
template <std::ranges::viewable_range R, std::uniform_random_bit_generator G>
auto shuffle(R&& enumerable, G& generator) {
    return detail::shuffled(detail::keep(std::forward<R>(enumerable)), generator, std::numeric_limits<int>::max());
}

// Lazily, at most `count` distinct positions of the source in random order; nothing for a count of 0 or less.
template <std::ranges::viewable_range R, std::uniform_random_bit_generator G>
auto sample(R&& enumerable, int count, G& generator) {
    return detail::shuffled(detail::keep(std::forward<R>(enumerable)), generator, count);
}

// A uniformly chosen element; an empty source fails with "Sequence contains no elements".
template <std::ranges::input_range R, std::uniform_random_bit_generator G>
auto choice(R&& enumerable, G& generator) -> std::ranges::range_value_t<R> {
    auto pick = [&](const auto& items) -> std::ranges::range_value_t<R> {
        const auto n = static_cast<int>(std::ranges::size(items));
        if (n == 0) {
            throw InvalidOperation(messages::noElements);
        }
        return items[static_cast<std::size_t>(detail::drawInt(generator, 0, n))];
    };
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
        return pick(enumerable);
    } else {
        return pick(detail::toVector(enumerable));
    }
}

// An element chosen with probability proportional to its integer weight: r is drawn from [0, sum) and the
// first element whose running weight passes r wins. No match fails with "Sequence contains no matching
// element"; elements and weights of different lengths before the match fail with "The number of items is
// different"; a sum beyond 32 bits fails with std::overflow_error.
template <std::ranges::input_range R, std::ranges::input_range W, std::uniform_random_bit_generator G>
requires std::same_as < std::ranges::range_value_t<W>,
int > auto choice(R&& enumerable, W&& weights, G& generator) -> std::ranges::range_value_t<R> {
    const auto materialised = detail::toVector(weights);
    const int r = detail::drawInt(generator, 0, detail::sumWeights(materialised));
    return detail::pickWeighted(enumerable, materialised, r);
}

// The same with float weights; r is drawn from [0, sum], so a draw of exactly the sum matches nothing.
template <std::ranges::input_range R, std::ranges::input_range W, std::uniform_random_bit_generator G>
requires std::same_as < std::ranges::range_value_t<W>,
float > auto choice(R&& enumerable, W&& weights, G& generator) -> std::ranges::range_value_t<R> {
    const auto materialised = detail::toVector(weights);
    float sum = 0.0f;
    for (float w : materialised) {
        sum += w;
    }
    return detail::pickWeighted(enumerable, materialised, detail::drawFloat(generator, 0.0f, sum));
}

// Lazily, (index, element) pairs numbered from `start`; every walk numbers from `start` again.
template <std::ranges::viewable_range R>
auto enumerate(R&& enumerable, int start = 0) {
    return zip(views::iota(start), std::forward<R>(enumerable));
}

namespace detail {
template <class T>
struct IsTuple : std::false_type {};
template <class... Ts>
struct IsTuple<std::tuple<Ts...>> : std::true_type {};
} // namespace detail

// A sequence that yields `item` once.
template <class T>
requires(!detail::IsTuple<T>::value) auto toEnumerable(T item) {
    return views::single(std::move(item));
}

// The elements of a tuple as untyped values, in position order.
template <class Tuple>
requires detail::IsTuple<Tuple>::value auto toEnumerable(const Tuple& tuple) {
    return std::apply([](const auto&... parts) { return std::vector<std::any>{std::any(parts)...}; }, tuple);
}

// Lazily, the elements of a tuple as T; an element of another type fails with std::bad_any_cast at the advance
// that reaches it.
template <class T, class Tuple>
requires detail::IsTuple<Tuple>::value auto toEnumerable(const Tuple& tuple) {
    return views::transform(toEnumerable(tuple), [](const std::any& part) { return std::any_cast<T>(part); });
}

// Lazily, endlessly: the source's elements, remembered on the first pass, then the remembered ones again and
// again. The source is walked once; an empty source ends at once.
template <std::ranges::viewable_range R>
auto cycle(R&& enumerable) {
    using T = std::ranges::range_value_t<R>;
    return lazy([input = detail::keep(std::forward<R>(enumerable))]() mutable {
        return [&input, it = std::optional<std::ranges::iterator_t<decltype(input)>>(), remembered = std::vector<T>(),
                next = std::size_t{0}]() mutable -> std::optional<T> {
            if (it || remembered.empty()) {
                it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
                if (*it != std::ranges::end(input)) {
                    remembered.push_back(**it);
                    return remembered.back();
                }
                it.reset();
                if (remembered.empty()) {
                    return std::nullopt;
                }
            }
            if (next == remembered.size()) {
                next = 0;
            }
            return remembered[next++];
        };
    });
}

// (the elements `predicate` accepts, the others), in source order; for pairs it may take the two parts.
template <std::ranges::input_range R, class Pred>
auto split(R&& enumerable, Pred predicate) {
    using T = std::ranges::range_value_t<R>;
    std::pair<std::vector<T>, std::vector<T>> out;
    std::ranges::partition_copy(enumerable, std::back_inserter(out.first), std::back_inserter(out.second),
                                detail::spread(predicate));
    return out;
}

// A read-only snapshot of a sequence: a copy that offers reading only.
template <class T>
class ReadOnlyCollection {
public:
    explicit ReadOnlyCollection(std::vector<T> items) : items_(std::move(items)) {}
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }

private:
    std::vector<T> items_;
};

template <std::ranges::input_range R>
auto toReadOnlyCollection(R&& enumerable) {
    return ReadOnlyCollection<std::ranges::range_value_t<R>>(detail::toVector(enumerable));
}

// One-line tests and the identity, for use as predicates and selectors.
struct Item {
    static constexpr bool isTrue(bool flag) { return flag; }
    static constexpr bool isFalse(bool flag) { return !flag; }
    template <class T>
    static constexpr bool isNull(const T& value) {
        return isAbsent(value);
    }
    template <class T>
    static constexpr bool isNotNull(const T& value) {
        return !isAbsent(value);
    }
    template <class T>
    static constexpr T&& s(T&& value) {
        return std::forward<T>(value);
    }
};

} // namespace framework::utilities
