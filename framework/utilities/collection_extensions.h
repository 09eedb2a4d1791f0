#pragma once

#include "framework/utilities/enumerable_extension.h"
#include "framework/utilities/errors.h"
#include "framework/utilities/for_each.h"
#include "framework/utilities/grid.h"

#include <functional>
#include <queue>
#include <ranges>
#include <span>
#include <stack>
#include <stdexcept>
#include <vector>

// Removal counted from either end, clearing with an action, fallbacks for empty stacks and queues, and
// conversions to stacks, queues, read-only views and between grids and jagged arrays.
namespace framework::utilities {

// A position counted from the start (0 is the first element) or from the end (1 is the last).
struct Index {
    int value = 0;
    bool fromEnd = false;
    static constexpr Index fromStart(int value) { return {value, false}; }
    static constexpr Index fromTheEnd(int value) { return {value, true}; }
};

// Removes the element at the position; one outside the list fails with std::out_of_range.
template <class List>
void removeAt(List& list, Index index) {
    const auto size = static_cast<long long>(list.size());
    const long long position = index.fromEnd ? size - index.value : index.value;
    if (index.value < 0 || position < 0 || position >= size) {
        throw std::out_of_range("index is outside the list");
    }
    list.erase(list.begin() + position);
}

// Runs `action` on every element, then empties the collection; a failing action leaves it as it was.
template <class C, class Action>
void clear(C& collection, Action action) {
    forEach(collection, std::move(action));
    collection.clear();
}

template <std::ranges::input_range R>
auto toStack(R&& enumerable) {
    std::stack<std::ranges::range_value_t<R>> stack;
    for (auto&& item : enumerable) {
        stack.push(item);
    }
    return stack;
}

template <std::ranges::input_range R>
auto toQueue(R&& enumerable) {
    std::queue<std::ranges::range_value_t<R>> queue;
    for (auto&& item : enumerable) {
        queue.push(item);
    }
    return queue;
}

namespace detail {
template <class T>
T defaultValue() {
    return T{};
}
} // namespace detail

// The top, the popped top, the front or the dequeued front; for an empty container the default value, or
// the factory's result (which is not added), the factory running only then.
template <class T, class C, class Factory = T (*)()>
T peekOrDefault(const std::stack<T, C>& stack, Factory valueFactory = &detail::defaultValue<T>) {
    return stack.empty() ? std::invoke(valueFactory) : stack.top();
}

template <class T, class C, class Factory = T (*)()>
T popOrDefault(std::stack<T, C>& stack, Factory valueFactory = &detail::defaultValue<T>) {
    if (stack.empty()) {
        return std::invoke(valueFactory);
    }
    T top = std::move(stack.top());
    stack.pop();
    return top;
}

template <class T, class C, class Factory = T (*)()>
T peekOrDefault(const std::queue<T, C>& queue, Factory valueFactory = &detail::defaultValue<T>) {
    return queue.empty() ? std::invoke(valueFactory) : queue.front();
}

template <class T, class C, class Factory = T (*)()>
T dequeueOrDefault(std::queue<T, C>& queue, Factory valueFactory = &detail::defaultValue<T>) {
    if (queue.empty()) {
        return std::invoke(valueFactory);
    }
    T front = std::move(queue.front());
    queue.pop();
    return front;
}

// A read-only view through to the array; no copy.
template <class T>
std::span<const T> asReadOnly(const std::vector<T>& array) {
    return array;
}

// A grid from rows of one common length; unequal rows or no rows fail with "The given jagged array is not
// rectangular".
template <class T>
Grid<T> to2DArray(const std::vector<std::vector<T>>& source) {
    if (source.empty() ||
        std::ranges::any_of(source, [&](const auto& row) { return row.size() != source[0].size(); })) {
        throw InvalidOperation("The given jagged array is not rectangular");
    }
    Grid<T> grid(static_cast<int>(source.size()), static_cast<int>(source[0].size()));
    for (int x = 0; x < grid.rows(); ++x) {
        std::ranges::copy(source[static_cast<std::size_t>(x)], grid.cells().begin() + x * grid.columns());
    }
    return grid;
}

template <class T>
std::vector<std::vector<T>> toJaggedArray(const Grid<T>& source) {
    std::vector<std::vector<T>> rows;
    for (int x = 0; x < source.rows(); ++x) {
        const auto row = source.cells().subspan(static_cast<std::size_t>(x * source.columns()),
                                                static_cast<std::size_t>(source.columns()));
        rows.emplace_back(row.begin(), row.end());
    }
    return rows;
}

} // namespace framework::utilities
