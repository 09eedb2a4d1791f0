#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/nullness.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <queue>
#include <ranges>
#include <stack>
#include <unordered_set>
#include <utility>
#include <vector>

// Bulk changes of sets, queues and stacks, dropping consecutive repeats, positional lookups and capped groups.
namespace framework::utilities {

template <class Set, std::ranges::input_range R>
requires requires(Set& s, std::ranges::range_reference_t<R> v) {
    s.insert(v);
}
void addRange(Set& set, R&& items) {
    for (auto&& item : items) {
        set.insert(item);
    }
}

template <class Set, std::ranges::input_range R>
void removeRange(Set& set, R&& items) {
    for (auto&& item : items) {
        set.erase(item);
    }
}

// A new hash set holding every element of every list.
template <std::ranges::input_range R, std::ranges::input_range... Rs>
auto makeHashSet(const R& list, const Rs&... lists) {
    std::unordered_set<std::ranges::range_value_t<R>> set;
    addRange(set, list);
    (addRange(set, lists), ...);
    return set;
}

// The first element in the set's own order; an empty set fails with "No elements.".
template <std::ranges::input_range R>
auto first(const R& set) -> std::ranges::range_value_t<R> {
    auto it = std::ranges::begin(set);
    if (it == std::ranges::end(set)) {
        throw InvalidOperation("No elements.");
    }
    return *it;
}

// Lazily, the first element of each run of consecutive equal elements. The previous value starts as the
// default value, so for plain values a leading default is dropped; absent elements are never equal to
// anything and are always yielded.
template <std::ranges::viewable_range R>
auto ignoreRepeats(R&& list) {
    using T = std::ranges::range_value_t<R>;
    return lazy([input = detail::keep(std::forward<R>(list))]() mutable {
        return [&input, it = std::optional<std::ranges::iterator_t<decltype(input)>>(),
                previous = T{}]() mutable -> std::optional<T> {
            it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
            for (; *it != std::ranges::end(input); ++*it) {
                T element = **it;
                const bool repeat = detail::sameValue(element, previous);
                previous = element;
                if (!repeat) {
                    return element;
                }
            }
            return std::nullopt;
        };
    });
}

// The element at `index`, or nothing when the sequence is shorter or the index negative.
template <std::ranges::input_range R>
auto enumerableElementAt(R&& list, int index) -> std::optional<std::ranges::range_value_t<R>> {
    if (index < 0) {
        return std::nullopt;
    }
    auto it = std::ranges::next(std::ranges::begin(list), index, std::ranges::end(list));
    if (it == std::ranges::end(list)) {
        return std::nullopt;
    }
    return *it;
}

// The position of the very object `obj` (identity, not equality): the same pointer for pointer elements,
// the same element in memory otherwise; -1 when it is not there.
template <std::ranges::input_range R, class T>
int enumerableIndexOf(R&& list, const T& obj) {
    int position = 0;
    for (auto&& element : list) {
        bool same = false;
        if constexpr (PointerLike<std::ranges::range_value_t<R>>) {
            same = element == obj;
        } else if constexpr (std::is_lvalue_reference_v<decltype(element)>) {
            same = static_cast<const void*>(std::addressof(element)) == static_cast<const void*>(std::addressof(obj));
        }
        if (same) {
            return position;
        }
        ++position;
    }
    return -1;
}

// Lazily, from each group the first n values, n being what `getCountAllowed` answers for the group's first
// value; a group without values fails with "Sequence contains no elements".
template <std::ranges::viewable_range R, class CountAllowed>
auto limitGroups(R&& groups, CountAllowed getCountAllowed) {
    using Group = std::remove_reference_t<std::ranges::range_reference_t<R>>;
    using T = std::ranges::range_value_t<Group>;
    return lazy(
        [input = detail::keep(std::forward<R>(groups)), getCountAllowed = std::move(getCountAllowed)]() mutable {
            return [&input, &getCountAllowed, group = std::optional<std::ranges::iterator_t<decltype(input)>>(),
                    value = std::optional<std::ranges::iterator_t<Group>>(), left = 0]() mutable -> std::optional<T> {
                while (true) {
                    if (value && left > 0 && ++*value != std::ranges::end(**group)) {
                        --left;
                        return T(**value);
                    }
                    group ? void(++*group) : void(group.emplace(std::ranges::begin(input)));
                    if (*group == std::ranges::end(input)) {
                        return std::nullopt;
                    }
                    value.emplace(std::ranges::begin(**group));
                    if (*value == std::ranges::end(**group)) {
                        throw InvalidOperation(messages::noElements);
                    }
                    left = std::invoke(getCountAllowed, **value) - 1;
                    if (left >= 0) {
                        return T(**value);
                    }
                }
            };
        });
}

template <class T, class C, std::ranges::input_range R>
void addRange(std::queue<T, C>& queue, R&& enu) {
    for (auto&& item : enu) {
        queue.push(item);
    }
}

// The first `count` elements dequeued into a new list, front first; none for a count below 1. A count above
// the queue's size fails with "Queue empty." before anything is dequeued.
template <class T, class C>
std::vector<T> dequeueIntoList(std::queue<T, C>& queue, int count) {
    std::vector<T> out;
    if (count < 1) {
        return out;
    }
    if (static_cast<std::size_t>(count) > queue.size()) {
        throw InvalidOperation("Queue empty.");
    }
    for (int i = 0; i < count; ++i) {
        out.push_back(std::move(queue.front()));
        queue.pop();
    }
    return out;
}

// Pushes the elements in order, so the last ends on top.
template <class T, class C, std::ranges::input_range R>
void pushRange(std::stack<T, C>& source, R&& enumerable) {
    for (auto&& item : enumerable) {
        source.push(item);
    }
}

} // namespace framework::utilities
