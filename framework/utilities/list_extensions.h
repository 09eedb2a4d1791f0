#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/for_each.h"
#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/random_draw.h"
#include "framework/utilities/range_views.h"
#include "framework/utilities/text.h"
#include "framework/utilities/zip.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// Searches, positional reads with fallbacks, extremes and the middle element, conditional changes and lazy
// views over lists and sequences.
namespace framework::utilities {

namespace detail {
template <class R>
const auto& checkedAt(const R& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::ranges::size(list)) {
        throw std::out_of_range("index is outside the list");
    }
    return list[static_cast<std::size_t>(index)];
}

// The element with the best score: `better` must hold strictly against the running best, which starts at
// `start`. An absent best element is always replaced; ties keep the earliest element.
template <class R, class Score, class Better>
auto extremeBy(R&& list, Score&& score, double start, Better better) {
    std::ranges::range_value_t<R> best{};
    double bestScore = start;
    for (auto&& element : list) {
        const double value = std::invoke(score, element);
        if (better(value, bestScore) || isAbsent(best)) {
            best = element;
            bestScore = value;
        }
    }
    return best;
}
} // namespace detail

// The element at `index`, or the default value for any index outside the list.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R>
auto getAtIndexOrDefault(const R& list, int index) -> std::ranges::range_value_t<R> {
    if (index < 0 || static_cast<std::size_t>(index) >= std::ranges::size(list)) {
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}

// The stored value, or the default value for a missing or absent key.
template <class Map, class Key>
requires requires {
    typename Map::mapped_type;
}
auto getOrDefault(const Map& dictionary, const Key& key) -> typename Map::mapped_type {
    if (isAbsent(key)) {
        return {};
    }
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? typename Map::mapped_type{} : found->second;
}

// A uniformly drawn element; an empty list fails with std::out_of_range.
template <std::ranges::random_access_range R, std::uniform_random_bit_generator G>
requires std::ranges::sized_range<R>
auto random(const R& list, G& random) -> std::ranges::range_value_t<R> {
    return detail::checkedAt(list, detail::drawInt(random, 0, static_cast<int>(std::ranges::size(list))));
}

// The number of elements; sized ranges answer without being walked.
template <std::ranges::input_range R>
int count(R&& source) {
    if constexpr (std::ranges::sized_range<R>) {
        return static_cast<int>(std::ranges::size(source));
    } else {
        int n = 0;
        for (auto it = std::ranges::begin(source); it != std::ranges::end(source); ++it) {
            ++n;
        }
        return n;
    }
}

// The 0-based position of the first element that satisfies `test`, -1 when none does. `test` is not called
// after the first match.
template <std::ranges::input_range R, class Pred>
int indexOf(R&& list, Pred test) {
    int position = 0;
    const auto found = std::ranges::find_if(list, [&](auto&& element) {
        if (std::invoke(test, element)) {
            return true;
        }
        ++position;
        return false;
    });
    return found == std::ranges::end(list) ? -1 : position;
}

template <std::ranges::input_range R, class Pred>
int firstIndex(R&& list, Pred func) {
    return indexOf(std::forward<R>(list), std::move(func));
}

// The first element whose run-time type is T or derived from it, as a T; no match (or only absent elements)
// gives nullptr. Works on raw and shared pointers.
template <class T, std::ranges::input_range R>
auto firstOfTypeOrDefault(const R& list) {
    using Element = std::ranges::range_value_t<R>;
    if constexpr (std::is_pointer_v<Element>) {
        for (auto* element : list) {
            if (auto* match = dynamic_cast<T*>(element)) {
                return match;
            }
        }
        return static_cast<T*>(nullptr);
    } else {
        for (const auto& element : list) {
            if (auto match = std::dynamic_pointer_cast<T>(element)) {
                return match;
            }
        }
        return std::shared_ptr<T>();
    }
}

// (true, first element) when the input is not empty and every element equals the first; else (false, default).
template <std::ranges::input_range R>
auto allSame(R&& set) -> std::pair<bool, std::ranges::range_value_t<R>> {
    const auto items = detail::toVector(set);
    if (items.empty() || !std::ranges::all_of(items, [&](const auto& e) { return e == items.front(); })) {
        return {false, {}};
    }
    return {true, items.front()};
}

// Lazily, the positions of the absent elements.
template <std::ranges::viewable_range R>
auto nullIndices(R&& list) {
    return lazy([input = detail::keep(std::forward<R>(list))]() mutable {
        return [&input, it = std::optional<std::ranges::iterator_t<decltype(input)>>(),
                position = -1]() mutable -> std::optional<int> {
            it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
            for (++position; *it != std::ranges::end(input); ++*it, ++position) {
                if (isAbsent(**it)) {
                    return position;
                }
            }
            return std::nullopt;
        };
    });
}

// The element with the smallest score (strictly below the running minimum, which starts at the largest float).
template <std::ranges::input_range R, class Score>
auto minObj(R&& list, Score distanceFunc) {
    return detail::extremeBy(list, distanceFunc, std::numeric_limits<float>::max(), std::less<>());
}

// The element with the largest score; a float score starts from the lowest float, a double one from the
// lowest double.
template <std::ranges::input_range R, class Score>
auto maxObj(R&& list, Score distanceFunc) {
    using Value = std::invoke_result_t<Score&, std::ranges::range_reference_t<R>>;
    const double start = std::is_same_v<std::decay_t<Value>, float> ? -double(std::numeric_limits<float>::max())
                                                                    : std::numeric_limits<double>::lowest();
    return detail::extremeBy(list, distanceFunc, start, std::greater<>());
}

// The smallest element itself (not its position); the earliest of equal ones; the default value when empty.
template <std::ranges::forward_range R>
auto minIndex(R&& list) -> std::ranges::range_value_t<R> {
    const auto found = std::ranges::min_element(list);
    return found == std::ranges::end(list) ? std::ranges::range_value_t<R>{} : *found;
}

// The position of the smallest element under a comparer answering negative for "smaller"; -1 when empty.
template <std::ranges::random_access_range R, class Comparer>
int minIndex(R&& list, Comparer comparer) {
    if (std::ranges::empty(list)) {
        return -1;
    }
    const auto found =
        std::ranges::min_element(list, [&](const auto& a, const auto& b) { return std::invoke(comparer, a, b) < 0; });
    return static_cast<int>(std::ranges::distance(std::ranges::begin(list), found));
}

// The element at count / 2 in ascending order (the upper middle for an even count); the default when empty.
// Unless `sorted` promises the order, a copy is partly sorted; the list itself is never reordered.
template <std::ranges::random_access_range R>
auto median(const R& list, bool sorted) -> std::ranges::range_value_t<R> {
    const auto n = std::ranges::size(list);
    if (n == 0) {
        return {};
    }
    if (sorted) {
        return list[n / 2];
    }
    auto copy = detail::toVector(list);
    std::ranges::nth_element(copy, copy.begin() + static_cast<std::ptrdiff_t>(n / 2));
    return copy[n / 2];
}

template <class Set, class T>
void addNonNull(Set& set, const T& val) {
    if (!isAbsent(val)) {
        set.insert(val);
    }
}

// Appends `entry` unless an equal element is there; true when it was appended.
template <class List, class T>
bool addOnce(List& list, const T& entry) {
    if (std::ranges::find(list, entry) != list.end()) {
        return false;
    }
    list.push_back(entry);
    return true;
}

// Writes `item` over the first element `matcher` accepts, or appends it.
template <class List, class T, class Pred>
void addOrReplace(List& list, T&& item, Pred matcher) {
    const auto found = std::ranges::find_if(list, matcher);
    if (found == list.end()) {
        list.push_back(std::forward<T>(item));
    } else {
        *found = std::forward<T>(item);
    }
}

// Removes the first element `matcher` accepts; false when there is none.
template <class List, class Pred>
bool removeFirst(List& list, Pred matcher) {
    const auto found = std::ranges::find_if(list, matcher);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

// The first present element `match` accepts; otherwise `create`'s result, appended. A reference into the list.
template <class List, class Pred, class Factory>
requires(!requires { typename List::mapped_type; }) &&
    std::predicate<Pred&, const typename List::value_type&>&& std::invocable<
        Factory&> typename List::value_type& getOrAdd(List& list, Pred match, Factory create) {
    const auto found = std::ranges::find_if(list, match);
    if (found != list.end() && !isAbsent(*found)) {
        return *found;
    }
    list.push_back(std::invoke(create));
    return list.back();
}

template <class List, class Pred>
requires(!requires { typename List::mapped_type; }) &&
    std::predicate<Pred&, const typename List::value_type&> typename List::value_type& getOrAdd(List& list,
                                                                                                Pred match) {
    return getOrAdd(list, std::move(match), [] { return typename List::value_type{}; });
}

// Calls `handler` with each element and its 0-based position, front to back.
template <std::ranges::input_range R, class Handler>
void forEachIndex(R&& list, Handler handler) {
    int position = 0;
    std::ranges::for_each(list, [&](auto&& element) { std::invoke(handler, element, position++); });
}

// Calls `zipFunc` with the elements at the same positions, up to the shorter input.
template <std::ranges::viewable_range L, std::ranges::viewable_range R, class Func>
void zipApply(L&& left, R&& right, Func zipFunc) {
    forEach(zip(std::forward<L>(left), std::forward<R>(right)), zipFunc);
}

// (the elements `predicate` accepts, the others), both in input order.
template <std::ranges::input_range R, class Pred>
auto splitOnPredicate(R&& list, Pred predicate) {
    std::pair<std::vector<std::ranges::range_value_t<R>>, std::vector<std::ranges::range_value_t<R>>> out;
    std::ranges::partition_copy(list, std::back_inserter(out.first), std::back_inserter(out.second), predicate);
    return out;
}

// Lazily, the elements at positions 0, n, 2n...; a negative n acts as its magnitude, 0 yields position 0 only.
template <std::ranges::viewable_range R>
auto everyNthElement(R&& list, int n) {
    using T = std::ranges::range_value_t<R>;
    return lazy([input = detail::keep(std::forward<R>(list)), step = std::abs(n)]() mutable {
        return [&input, step,
                it = std::optional<std::ranges::iterator_t<decltype(input)>>()]() mutable -> std::optional<T> {
            if (!it) {
                it.emplace(std::ranges::begin(input));
            } else {
                if (step == 0) {
                    return std::nullopt;
                }
                for (int skipped = 0; skipped < step && *it != std::ranges::end(input); ++skipped) {
                    ++*it;
                }
            }
            if (*it == std::ranges::end(input)) {
                return std::nullopt;
            }
            return T(**it);
        };
    });
}

// Lazily, the run-time type of each element (pointers: of what they point to); an absent element fails when
// it is reached.
template <std::ranges::viewable_range R>
auto types(R&& set) {
    return views::transform(std::forward<R>(set), [](const auto& element) -> std::type_index {
        if constexpr (PointerLike<decltype(element)>) {
            if (isAbsent(element)) {
                throw std::invalid_argument("an element is absent");
            }
            const auto& pointee = *element;
            return typeid(pointee);
        } else {
            return typeid(element);
        }
    });
}

// A new list of each element's clone: `clone()` where the element (or what it points to) has one, a copy
// otherwise.
template <std::ranges::input_range R>
auto clone(const R& listToClone) {
    auto cloneOf = [](const auto& element) {
        if constexpr (requires { element->clone(); }) {
            if (isAbsent(element)) {
                throw std::invalid_argument("an element is absent");
            }
            return element->clone();
        } else if constexpr (requires { element.clone(); }) {
            return element.clone();
        } else {
            return element;
        }
    };
    std::vector<std::decay_t<decltype(cloneOf(*std::ranges::begin(listToClone)))>> out;
    std::ranges::transform(listToClone, std::back_inserter(out), cloneOf);
    return out;
}

// Lazily, every element, then default values until at least `len` elements were produced.
template <std::ranges::viewable_range R>
auto ensureMinLength(R&& list, int len) {
    using T = std::ranges::range_value_t<R>;
    return lazy([input = detail::keep(std::forward<R>(list)), len]() mutable {
        return [&input, len, it = std::optional<std::ranges::iterator_t<decltype(input)>>(), produced = 0,
                inputDone = false]() mutable -> std::optional<T> {
            if (!inputDone) {
                it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
                if (*it != std::ranges::end(input)) {
                    ++produced;
                    return T(**it);
                }
                inputDone = true;
                it.reset();
            }
            if (produced < len) {
                ++produced;
                return T{};
            }
            return std::nullopt;
        };
    });
}

// Adds the pair unless the key is absent; a key already present fails with ArgumentError.
template <class Map, class K, class V>
void addNonNullKey(Map& dict, const K& key, V&& val) {
    if (isAbsent(key)) {
        return;
    }
    if (!dict.emplace(key, std::forward<V>(val)).second) {
        throw ArgumentError(fmt::format(messages::duplicateKey, toText(key)));
    }
}

} // namespace framework::utilities
