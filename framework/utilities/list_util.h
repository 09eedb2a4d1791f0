#pragma once

#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/range_views.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

// Leading runs, order tests, neighbour pairs, a depth-first tree walk and views of arrays.
namespace framework::utilities {

// Lazily, the first element and every following one whose key equals the first element's key, up to the
// first that differs. `testSame` runs once per element reached; an absent first key ends the run after the
// first element.
template <std::ranges::viewable_range R, class Key>
auto takeSame(R&& list, Key testSame) {
    using T = std::ranges::range_value_t<R>;
    using K = std::decay_t<std::invoke_result_t<Key&, const T&>>;
    return lazy([input = detail::keep(std::forward<R>(list)), testSame = std::move(testSame)]() mutable {
        return [&input, &testSame, it = std::optional<std::ranges::iterator_t<decltype(input)>>(),
                firstKey = std::optional<K>()]() mutable -> std::optional<T> {
            it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
            if (*it == std::ranges::end(input)) {
                return std::nullopt;
            }
            T element = **it;
            K key = std::invoke(testSame, element);
            if (!firstKey) {
                firstKey.emplace(std::move(key));
                return element;
            }
            if (isAbsent(*firstKey) || !(*firstKey == key)) {
                return std::nullopt;
            }
            return element;
        };
    });
}

// True when every element is not below its predecessor; an empty sequence is sorted.
template <std::ranges::forward_range R>
bool isSortedAscending(R&& list) {
    return std::ranges::is_sorted(list);
}

// Lazily, (previous, element) for each element, the first holding the default value as previous.
template <std::ranges::viewable_range R>
auto getPrevAndCurrentPairs(R&& list) {
    using T = std::ranges::range_value_t<R>;
    return lazy([input = detail::keep(std::forward<R>(list))]() mutable {
        return [&input, it = std::optional<std::ranges::iterator_t<decltype(input)>>(),
                previous = T{}]() mutable -> std::optional<std::pair<T, T>> {
            it ? void(++*it) : void(it.emplace(std::ranges::begin(input)));
            if (*it == std::ranges::end(input)) {
                return std::nullopt;
            }
            T current = **it;
            return std::pair<T, T>(std::exchange(previous, current), current);
        };
    });
}

namespace detail {
template <class Children>
auto* childrenOf(Children& children) {
    if constexpr (Nullable<Children>) {
        return isAbsent(children) ? nullptr : &*children;
    } else {
        return &children;
    }
}
} // namespace detail

// Lazily, (node, depth) for every node reachable from `root`, depth first, each node before its children and
// the children in the order `getChildren` gives them. `getChildren` returns a range, or an optional or
// pointer that may hold none; it runs for a node only when the walk moves past that node. An explicit stack
// is used, so depth is limited by memory only; nothing records visited nodes, so a cycle never ends.
template <class T, class GetChildren>
auto depthFirstTraversal(T root, GetChildren getChildren) {
    return lazy([root = std::move(root), getChildren = std::move(getChildren)]() mutable {
        return [&getChildren, stack = std::vector<std::pair<T, int>>{{root, 0}},
                last = std::optional<std::pair<T, int>>()]() mutable -> std::optional<std::pair<T, int>> {
            if (last) {
                auto children = std::invoke(getChildren, last->first);
                if (auto* list = detail::childrenOf(children)) {
                    std::vector<T> read(std::ranges::begin(*list), std::ranges::end(*list));
                    for (auto child = read.rbegin(); child != read.rend(); ++child) {
                        stack.emplace_back(std::move(*child), last->second + 1);
                    }
                }
            }
            if (stack.empty()) {
                return std::nullopt;
            }
            last.emplace(std::move(stack.back()));
            stack.pop_back();
            return last;
        };
    });
}

// Lazily, the array's elements in index order, each slot read when the walk reaches it.
template <class Array>
auto list(Array& array) {
    return views::all(array);
}

// Lazily, the array's present elements in index order.
template <class Array>
auto nonNull(Array& array) {
    return views::filter(array, [](const auto& element) { return !isAbsent(element); });
}

} // namespace framework::utilities
