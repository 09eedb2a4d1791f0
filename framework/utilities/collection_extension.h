#pragma once

#include "framework/utilities/list_extensions.h"
#include "framework/utilities/nullness.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <stdexcept>

// Conditional adds, membership of several values and index checks with fallbacks on collections.
namespace framework::utilities {

namespace detail {
template <class C, class T>
void add(C& collection, T&& value) {
    if constexpr (requires { collection.push_back(std::forward<T>(value)); }) {
        collection.push_back(std::forward<T>(value));
    } else {
        collection.insert(std::forward<T>(value));
    }
}

template <class C, class T>
bool contains(const C& collection, const T& value) {
    if constexpr (requires { collection.contains(value); }) {
        return collection.contains(value);
    } else {
        return std::ranges::find(collection, value) != std::ranges::end(collection);
    }
}
} // namespace detail

// Adds a present element; false, adding nothing, for an absent one.
template <class C, class T>
bool addNotNull(C& collection, T&& element) {
    if (isAbsent(element)) {
        return false;
    }
    detail::add(collection, std::forward<T>(element));
    return true;
}

// Adds the item unless the collection holds it already; true when added.
template <class C, class T>
bool addUnique(C& col, T&& item) {
    if (detail::contains(col, item)) {
        return false;
    }
    detail::add(col, std::forward<T>(item));
    return true;
}

template <class C, std::ranges::input_range R>
bool containsAll(const C& source, R&& values) {
    return std::ranges::all_of(values, [&](const auto& v) { return detail::contains(source, v); });
}

template <class C, std::ranges::input_range R>
bool containsAny(const C& source, R&& values) {
    return std::ranges::any_of(values, [&](const auto& v) { return detail::contains(source, v); });
}

template <std::ranges::sized_range C>
bool hasIndex(const C& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(list);
}

template <std::ranges::sized_range C, class T = std::ranges::range_value_t<C>>
auto indexOrDefault(const C& list, int index, const T& defaultVal = T{}) -> std::ranges::range_value_t<C> {
    if (!hasIndex(list, index)) {
        return defaultVal;
    }
    return *std::ranges::next(std::ranges::begin(list), index);
}

// Writes `val` at `index`, first padding the list with default values up to it; overwrites, never shifts.
// A negative index fails with std::out_of_range.
template <class List, class T>
void insertAtIndex(List& list, int index, T&& val) {
    if (index < 0) {
        throw std::out_of_range("index is negative");
    }
    while (index >= count(list)) {
        list.push_back(typename List::value_type{});
    }
    list[static_cast<std::size_t>(index)] = std::forward<T>(val);
}

} // namespace framework::utilities
