/*
 * Lets two-argument functions query a sequence of pairs by unpacking each pair with std::apply or
 * a structured binding. Element searches go through shared helpers that give an iterator or an
 * optional, and the public operators decide whether a missing match throws or becomes a default
 * pair. Filtering, projecting, flattening, grouping and sorting return sequences that do their
 * work while being walked, and their closures own the function they were given. The remaining
 * operators read the input at once and return a finished value.
 */
#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/for_each.h"
#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/range_views.h"
#include "framework/utilities/text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Query operators over sequences of pairs whose functions take the pair's two parts as two arguments.
// forEach, safeForEach and split accept such functions too (for_each.h, enumerable_extension.h).
namespace framework::utilities {

namespace detail {
// The returned callable holds a reference to `f`, so `f` must outlive it; the callers here use it
// within a single algorithm call.
template <class F>
auto spreadPair(F& f) {
    return [&f](auto&& pair) -> decltype(auto) { return std::apply(f, std::forward<decltype(pair)>(pair)); };
}

template <class R, class Pred>
auto findMatch(R& tuples, Pred& predicate) {
    return std::ranges::find_if(tuples, spreadPair(predicate));
}

// Walks to the end in one forward pass, overwriting the kept pair at each match, so it also works
// for input ranges that cannot be read backwards.
template <class R, class Pred>
std::optional<std::ranges::range_value_t<R>> lastMatch(R& tuples, Pred& predicate) {
    std::optional<std::ranges::range_value_t<R>> last;
    for (auto&& pair : tuples) {
        if (std::apply(predicate, pair)) {
            last = pair;
        }
    }
    return last;
}

// Searches for a match and then again from the element after it. With matches at positions 1 and 3
// of ten, it throws at position 3 and does not look at the rest.
template <class R, class Pred>
std::optional<std::ranges::range_value_t<R>> singleMatch(R& tuples, Pred& predicate) {
    auto found = findMatch(tuples, predicate);
    if (found == std::ranges::end(tuples)) {
        return std::nullopt;
    }
    // Copied before the iterator moves on, because advancing a single-pass iterator may invalidate
    // the element it stood on.
    std::ranges::range_value_t<R> match = *found;
    if (std::ranges::find_if(std::ranges::next(std::move(found)), std::ranges::end(tuples), spreadPair(predicate)) !=
        std::ranges::end(tuples)) {
        throw InvalidOperation(messages::moreThanOneMatch);
    }
    return match;
}

// Orders nullable values by what they point to or hold. It dereferences without a check, so absent
// values must be removed first, as extremeOf does.
struct LessOfValues {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if constexpr (Nullable<T>) {
            return *a < *b;
        } else {
            return a < b;
        }
    }
};

// The selected values; absent ones are skipped. Empty: absent for a nullable result, else "no elements".
template <class R, class Selector, class Choose>
auto extremeOf(R& tuples, Selector& selector, Choose choose) {
    using Value = std::decay_t<decltype(std::apply(selector, *std::ranges::begin(tuples)))>;
    std::vector<Value> values;
    for (auto&& pair : tuples) {
        Value v = std::apply(selector, pair);
        if (!isAbsent(v)) {
            values.push_back(std::move(v));
        }
    }
    if (values.empty()) {
        if constexpr (Nullable<Value>) {
            return Value{};
        } else {
            throw InvalidOperation(messages::noElements);
        }
    }
    // `choose` returns an iterator into the local vector; the value is copied out before the
    // vector is destroyed.
    return *choose(values, LessOfValues{});
}
} // namespace detail

// The accumulator is moved into `func` and replaced by its result, so `func` must return the new
// one. With seed 0 and a function adding first * second, (1, 2), (3, 4) takes it from 0 to 2 to
// 14; an empty sequence gives the seed.
template <std::ranges::input_range R, class Acc, class Func>
Acc aggregate(R&& tuples, Acc seed, Func func) {
    for (auto&& [first, second] : tuples) {
        seed = std::invoke(func, std::move(seed), first, second);
    }
    return seed;
}

// True for an empty sequence; stops at the first pair that fails.
template <std::ranges::input_range R, class Pred>
bool all(R&& tuples, Pred predicate) {
    return std::ranges::all_of(tuples, detail::spreadPair(predicate));
}

// False for an empty sequence; stops at the first pair that matches.
template <std::ranges::input_range R, class Pred>
bool any(R&& tuples, Pred predicate) {
    return std::ranges::any_of(tuples, detail::spreadPair(predicate));
}

template <std::ranges::input_range R, class Pred>
auto first(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    auto found = detail::findMatch(tuples, predicate);
    if (found == std::ranges::end(tuples)) {
        throw InvalidOperation(messages::noMatch);
    }
    return *found;
}

// A missing match gives a pair with value-initialized parts, such as (0, "") for an int and a
// string, which a caller cannot tell from a real pair with those parts.
template <std::ranges::input_range R, class Pred>
auto firstOrDefault(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    auto found = detail::findMatch(tuples, predicate);
    return found == std::ranges::end(tuples) ? std::ranges::range_value_t<R>{} : *found;
}

template <std::ranges::input_range R, class Pred>
auto last(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    auto match = detail::lastMatch(tuples, predicate);
    if (!match) {
        throw InvalidOperation(messages::noMatch);
    }
    return *match;
}

template <std::ranges::input_range R, class Pred>
auto lastOrDefault(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    return detail::lastMatch(tuples, predicate).value_or(std::ranges::range_value_t<R>{});
}

// The only matching pair; a second match fails at once with "Sequence contains more than one matching element".
template <std::ranges::input_range R, class Pred>
auto single(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    auto match = detail::singleMatch(tuples, predicate);
    if (!match) {
        throw InvalidOperation(messages::noMatch);
    }
    return *match;
}

// Only a missing match becomes a default pair; a second match still throws from singleMatch.
template <std::ranges::input_range R, class Pred>
auto singleOrDefault(R&& tuples, Pred predicate) -> std::ranges::range_value_t<R> {
    return detail::singleMatch(tuples, predicate).value_or(std::ranges::range_value_t<R>{});
}

// The stored predicate is called as a const object, so a mutable lambda does not compile here.
template <std::ranges::viewable_range R, class Pred>
auto where(R&& tuples, Pred predicate) {
    return views::filter(std::forward<R>(tuples), [predicate = std::move(predicate)](const auto& pair) {
        return std::apply(predicate, pair);
    });
}

template <std::ranges::viewable_range R, class Selector>
auto select(R&& tuples, Selector selector) {
    return views::transform(std::forward<R>(tuples), [selector = std::move(selector)](const auto& pair) {
        return std::apply(selector, pair);
    });
}

// Flattens the ranges the selector returns. Results [1, 2], [], [3] come out as 1, 2, 3: the loop
// passes over the empty one without ending the walk.
template <std::ranges::viewable_range R, class Selector>
auto selectMany(R&& tuples, Selector selector) {
    return lazy([outer = select(std::forward<R>(tuples), std::move(selector))]() mutable {
        using Outer = decltype(outer);
        using Inner = std::ranges::range_value_t<Outer>;
        using T = std::ranges::range_value_t<Inner>;
        // `inner` is stored here because the selector may return a temporary range, and innerIt
        // points into it.
        return [&outer, it = std::optional<std::ranges::iterator_t<Outer>>(), inner = std::optional<Inner>(),
                innerIt = std::optional<std::ranges::iterator_t<Inner>>()]() mutable -> std::optional<T> {
            if (innerIt) {
                ++*innerIt;
            }
            while (!innerIt || *innerIt == std::ranges::end(*inner)) {
                it ? void(++*it) : void(it.emplace(std::ranges::begin(outer)));
                if (*it == std::ranges::end(outer)) {
                    return std::nullopt;
                }
                // The old iterator goes before the range it points into, and the new range is in
                // place before its begin is taken.
                innerIt.reset();
                inner.reset();
                inner.emplace(**it);
                innerIt.emplace(std::ranges::begin(*inner));
            }
            return T(**innerIt);
        };
    });
}

// One group: a key and its pairs, in sequence order. A group is itself a range of its pairs.
template <class Key, class Pair>
struct Grouping {
    Key key;
    std::vector<Pair> items;
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// Lazily, the groups in order of their key's first appearance; the whole sequence is read at the first advance.
template <std::ranges::viewable_range R, class KeySelector>
auto groupBy(R&& tuples, KeySelector keySelector) {
    using Pair = std::ranges::range_value_t<R>;
    using Key = std::decay_t<decltype(std::apply(keySelector, std::declval<const Pair&>()))>;
    using Group = Grouping<Key, Pair>;
    return lazy([input = detail::keep(std::forward<R>(tuples)), keySelector = std::move(keySelector)]() mutable {
        return [&input, &keySelector, groups = std::optional<std::vector<Group>>(),
                next = std::size_t{0}]() mutable -> std::optional<Group> {
            if (!groups) {
                groups.emplace();
                for (auto&& pair : input) {
                    Key key = std::apply(keySelector, pair);
                    // A linear search, so keys need only ==, not a hash or an order; the cost
                    // grows with pairs times groups.
                    auto found = std::ranges::find(*groups, key, &Group::key);
                    if (found == groups->end()) {
                        groups->push_back(Group{std::move(key), {}});
                        // push_back may reallocate and invalidate `found`, so it is taken anew.
                        found = std::prev(groups->end());
                    }
                    found->items.push_back(pair);
                }
            }
            if (next == groups->size()) {
                return std::nullopt;
            }
            // A group is handed out once per walk, so it can be moved out of the buffer.
            return std::move((*groups)[next++]);
        };
    });
}

// Lazily, the pairs in ascending order of their keys, equal keys keeping sequence order; every walk reads the
// whole sequence and computes each key once at its first advance.
template <std::ranges::viewable_range R, class KeySelector>
auto orderBy(R&& tuples, KeySelector keySelector) {
    using Pair = std::ranges::range_value_t<R>;
    using Key = std::decay_t<decltype(std::apply(keySelector, std::declval<const Pair&>()))>;
    return lazy([input = detail::keep(std::forward<R>(tuples)), keySelector = std::move(keySelector)]() mutable {
        return [&input, &keySelector, sorted = std::optional<std::vector<std::pair<Key, Pair>>>(),
                next = std::size_t{0}]() mutable -> std::optional<Pair> {
            if (!sorted) {
                sorted.emplace();
                for (auto&& pair : input) {
                    sorted->emplace_back(std::apply(keySelector, pair), pair);
                }
                // Only the stored keys are compared, so the pairs need no order of their own. By
                // first part, (2, a), (1, b), (2, c) becomes (1, b), (2, a), (2, c).
                std::ranges::stable_sort(*sorted, std::less<>(), &std::pair<Key, Pair>::first);
            }
            if (next == sorted->size()) {
                return std::nullopt;
            }
            return std::move((*sorted)[next++].second);
        };
    });
}

// The smallest selected value, the first of equal ones. An empty sequence fails with "Sequence contains no
// elements" for a plain result; a nullable result skips absent values and gives absent when none is left.
template <std::ranges::input_range R, class Selector>
auto min(R&& tuples, Selector selector) {
    return detail::extremeOf(tuples, selector,
                             [](auto& values, auto less) { return std::ranges::min_element(values, less); });
}

// Treats absent values and empty input as min does; of equal largest values it returns the first.
template <std::ranges::input_range R, class Selector>
auto max(R&& tuples, Selector selector) {
    return detail::extremeOf(tuples, selector,
                             [](auto& values, auto less) { return std::ranges::max_element(values, less); });
}

// A new hash map of first part to second part; a repeated first part fails with ArgumentError, an absent one
// with std::invalid_argument.
template <std::ranges::input_range R>
auto toDictionary(R&& tuples) {
    using Pair = std::ranges::range_value_t<R>;
    using Key = std::tuple_element_t<0, Pair>;
    std::unordered_map<Key, std::tuple_element_t<1, Pair>> map;
    for (auto&& [key, value] : tuples) {
        if (isAbsent(key)) {
            throw std::invalid_argument("key");
        }
        // emplace leaves the map unchanged when the key exists: (1, a), (1, b) throws at the
        // second pair, and the partly filled map is discarded.
        if (!map.emplace(key, value).second) {
            throw ArgumentError(fmt::format(messages::duplicateKey, toText(key)));
        }
    }
    return map;
}

// (the first parts, the second parts), in sequence order.
template <std::ranges::input_range R>
auto unzip(R&& tuples) {
    using Pair = std::ranges::range_value_t<R>;
    // Both lists grow together, so index i in each comes from the same pair: (1, a), (2, b) gives
    // [1, 2] and [a, b].
    std::pair<std::vector<std::tuple_element_t<0, Pair>>, std::vector<std::tuple_element_t<1, Pair>>> out;
    for (auto&& [a, b] : tuples) {
        out.first.push_back(a);
        out.second.push_back(b);
    }
    return out;
}

} // namespace framework::utilities
