/*
 * Wraps each given task in a settling task that stores the result in its own slot, or the
 * exception in one shared pointer, instead of passing the failure on. whenAll() awaits the
 * wrappers one after another, then rethrows the stored exception or moves the results out of the
 * slots. Slots and pointer live in whenAll()'s coroutine frame and the wrappers refer to them, so
 * they must stay in place until the last wrapper has ended.
 */
#pragma once

#include "engine/tasks/task.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// whenAll(): a task that ends when every given task has ended. Its result is every result in argument order
// (std::monostate for a Task<void> among others; no result when all are Task<void>). When some fail, it still
// waits for the rest, then rethrows the first failure.
namespace engine {

namespace detail {

// std::optional<void> is not allowed, so a void result gets an empty value to fill its slot with.
template <typename T>
using ResultOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
Task<void> settleInto(Task<T> task, std::optional<ResultOf<T>>& slot, std::exception_ptr& firstError) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            slot.emplace();
        } else {
            slot.emplace(co_await std::move(task));
        }
    } catch (...) {
        // Keeps the failure that arrives first in time, whatever its place among the arguments.
        if (!firstError) {
            firstError = std::current_exception();
        }
    }
}

template <typename Slots, std::size_t... I, typename... Ts>
std::vector<Task<void>> settleAll(Slots& slots, std::exception_ptr& firstError, std::index_sequence<I...>,
                                  Task<Ts>&... tasks) {
    std::vector<Task<void>> settling;
    settling.reserve(sizeof...(Ts));
    (settling.push_back(settleInto(std::move(tasks), std::get<I>(slots), firstError)), ...);
    return settling;
}

// With no arguments the fold over && is true, so whenAll() then gives void.
template <typename... Ts>
using WhenAllResult = std::conditional_t<(std::is_void_v<Ts> && ...), void, std::tuple<ResultOf<Ts>...>>;

} // namespace detail

template <typename... Ts>
Task<detail::WhenAllResult<Ts...>> whenAll(Task<Ts>... tasks) {
    std::exception_ptr firstError;
    std::tuple<std::optional<detail::ResultOf<Ts>>...> slots;
    // Declared after the slots, so the wrappers are destroyed before what they refer to.
    auto settling = detail::settleAll(slots, firstError, std::index_sequence_for<Ts...>{}, tasks...);
    for (auto& task : settling) {
        co_await task;
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    if constexpr (!std::is_void_v<detail::WhenAllResult<Ts...>>) {
        // Without an error every slot has been filled, so each *slot is valid here.
        auto unwrap = [](auto&... slot) { return std::tuple<detail::ResultOf<Ts>...>(std::move(*slot)...); };
        co_return std::apply(unwrap, slots);
    }
}

template <typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> whenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    // Sized once and never resized, since each wrapper keeps a reference to its slot.
    std::vector<std::optional<detail::ResultOf<T>>> slots(tasks.size());
    std::vector<Task<void>> settling;
    settling.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        settling.push_back(detail::settleInto(std::move(tasks[i]), slots[i], firstError));
    }
    for (auto& task : settling) {
        co_await task;
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    // An empty input reaches this point at once and gives an empty vector.
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(slots.size());
        for (auto& slot : slots) {
            results.push_back(std::move(*slot));
        }
        co_return results;
    }
}

} // namespace engine
