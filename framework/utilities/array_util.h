#pragma once

#include "framework/utilities/grid.h"
#include "framework/utilities/range_views.h"

#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <vector>

// New arrays of new instances, the element before the last, and rows and columns of grids.
namespace framework::utilities {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
} // namespace detail

// A new array of `count` distinct new instances (for smart pointers, a new object each); a negative count
// fails with std::length_error.
template <class T>
std::vector<T> makeNew(int count) {
    if (count < 0) {
        throw std::length_error("an array size cannot be negative");
    }
    std::vector<T> array;
    array.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if constexpr (detail::IsSharedPtr<T>::value) {
            array.push_back(std::make_shared<typename T::element_type>());
        } else if constexpr (detail::IsUniquePtr<T>::value) {
            array.push_back(std::make_unique<typename T::element_type>());
        } else {
            array.emplace_back();
        }
    }
    return array;
}

// The element before the last; fewer than two elements fail with std::out_of_range.
template <std::ranges::random_access_range A>
requires std::ranges::sized_range<A>
auto secondLast(const A& array) -> std::ranges::range_value_t<A> {
    const auto n = std::ranges::size(array);
    if (n < 2) {
        throw std::out_of_range("the array has no second last element");
    }
    return array[n - 2];
}

// Lazily, row x (valuesAtX) or column y (valuesAtY); an index outside the grid fails at the first element.
template <class T>
auto valuesAtX(Grid<T>& array, int x) {
    return views::mappedIota(0, array.columns(), [&array, x](int y) -> T& { return array.at(x, y); });
}

template <class T>
auto valuesAtY(Grid<T>& array, int y) {
    return views::mappedIota(0, array.rows(), [&array, y](int x) -> T& { return array.at(x, y); });
}

// Writes `val` into row x or column y; an index outside the grid fails before anything is written.
template <class T>
void setValuesAtX(Grid<T>& array, int x, const T& val) {
    for (T& cell : valuesAtX(array, x)) {
        cell = val;
    }
}

template <class T>
void setValuesAtY(Grid<T>& array, int y, const T& val) {
    for (T& cell : valuesAtY(array, y)) {
        cell = val;
    }
}

} // namespace framework::utilities
