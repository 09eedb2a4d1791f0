#pragma once

#include <functional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>

namespace framework::utilities {

namespace detail {
// Calls `f` with the element, or, when it takes two arguments, with the two parts of a pair or 2-tuple.
template <class F, class E>
decltype(auto) applySpread(F& f, E&& element) {
    if constexpr (std::is_invocable_v<F&, E>) {
        return std::invoke(f, std::forward<E>(element));
    } else {
        return std::apply(f, std::forward<E>(element));
    }
}

template <class F>
auto spread(F& f) {
    return [&f](auto&& element) -> decltype(auto) { return applySpread(f, std::forward<decltype(element)>(element)); };
}
} // namespace detail

// Calls `action` once per element, in order, each call finished before the next element is read; a failure
// stops the walk and reaches the caller. For a sequence of pairs the action may take the two parts.
template <std::ranges::input_range R, class Action>
void forEach(R&& enumerable, Action action) {
    for (auto&& element : enumerable) {
        detail::applySpread(action, std::forward<decltype(element)>(element));
    }
}

} // namespace framework::utilities
