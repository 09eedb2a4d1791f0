#pragma once

#include "framework/utilities/grid.h"
#include "framework/utilities/list_extensions.h"
#include "framework/utilities/nullness.h"
#include "framework/utilities/range_views.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <vector>

// Element-wise equality and hashing of arrays, the row-order walk of a grid and the curve order. The extremes (maxObj,
// minObj, minIndex) and forEachIndex of list_extensions.h serve arrays as well.
namespace framework::utilities {

template <std::ranges::forward_range A, std::ranges::forward_range B>
bool arrayEquals(const A& array, const B& otherArray) {
    return std::ranges::equal(array, otherArray);
}

// h = length, then h = h * 314159 + element hash for each element, wrapping in 32 bits; absent elements hash
// to 0, so arrays equal under arrayEquals hash alike.
template <std::ranges::sized_range A>
std::int32_t getArrayHashCode(const A& array) {
    auto h = static_cast<std::uint32_t>(std::ranges::size(array));
    for (const auto& element : array) {
        std::uint32_t elementHash = 0;
        if (!isAbsent(element)) {
            elementHash = static_cast<std::uint32_t>(std::hash<std::ranges::range_value_t<A>>{}(element));
        }
        h = h * 314159u + elementHash;
    }
    return static_cast<std::int32_t>(h);
}

// Lazily, the grid's elements in row order.
template <class T>
auto xyIter(Grid<T>& array) {
    return views::all(array.cells());
}

// Lazily, the elements at the even positions ascending, then at the odd positions descending.
template <std::ranges::random_access_range A>
requires std::ranges::sized_range<A>
auto curveOrder(A& listToOrder) {
    const int length = static_cast<int>(std::ranges::size(listToOrder));
    const int evens = (length + 1) / 2;
    const int lastOdd = length - length % 2 - 1;
    return views::mappedIota(0, length, [&listToOrder, evens, lastOdd](int k) -> decltype(auto) {
               const int position = k < evens ? 2 * k : lastOdd - 2 * (k - evens);
               return listToOrder[static_cast<std::size_t>(position)];
           });
}

} // namespace framework::utilities
