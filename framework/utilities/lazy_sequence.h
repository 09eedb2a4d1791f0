#pragma once

#include "framework/utilities/range_views.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace framework::utilities {

// A lazily computed sequence. It stores only what the call gave it (inside `start`); each walk calls `start`
// once, at its first advance, to get a fresh step function, and every advance calls that step once. A step
// returns the next element or nothing at the end. The step, and with it every input iterator it holds, is
// dropped as soon as the walk ends or fails, before the failure reaches the consumer; a finished walk stays
// finished. Iterators are single-pass and move-only; the sequence must outlive its walks.
namespace detail {

// Holds a callable and makes it assignable: lambdas cannot be assigned, and a range that is not movable cannot be
// kept by value inside another range, so a lazy result could not be passed on as a temporary.
template <class T>
using AssignableBox = views::detail::Box<T>;

} // namespace detail

template <class Start>
class LazySequence {
    using Step = std::invoke_result_t<Start&>;
    using StepResult = std::invoke_result_t<Step&>;

public:
    using value_type = typename StepResult::value_type;

    class iterator {
    public:
        using value_type = LazySequence::value_type;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        iterator() = default;
        explicit iterator(detail::AssignableBox<Start>& start) : start_(&start) { advance(); }
        iterator(iterator&&) noexcept = default;
        iterator& operator=(iterator&&) noexcept = default;

        value_type& operator*() const { return *current_; }
        value_type* operator->() const { return &*current_; }
        iterator& operator++() {
            advance();
            return *this;
        }
        void operator++(int) { advance(); }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_.has_value(); }

    private:
        void advance() {
            current_.reset();
            try {
                if (start_ != nullptr) {
                    step_ = std::make_unique<Step>((**std::exchange(start_, nullptr))());
                }
                if (step_) {
                    if (auto next = (*step_)()) {
                        current_.emplace(std::move(*next));
                        return;
                    }
                }
            } catch (...) {
                step_.reset();
                throw;
            }
            step_.reset();
        }

        detail::AssignableBox<Start>* start_ = nullptr;
        std::unique_ptr<Step> step_;
        mutable std::optional<value_type> current_;
    };

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    iterator begin() const { return iterator(start_); }
    std::default_sentinel_t end() const { return {}; }

private:
    mutable detail::AssignableBox<Start> start_;
};

template <class Start>
auto lazy(Start start) {
    return LazySequence<Start>(std::move(start));
}

namespace detail {

// Keeps a caller's range the way the standard views do: a reference to an lvalue, the object itself for an rvalue.
template <std::ranges::viewable_range R>
auto keep(R&& range) {
    return views::all(std::forward<R>(range));
}

template <class R>
using Kept = decltype(keep(std::declval<R>()));

template <std::ranges::input_range R>
auto toVector(R&& range) {
    std::vector<std::ranges::range_value_t<R>> out;
    if constexpr (std::ranges::sized_range<R>) {
        out.reserve(std::ranges::size(range));
    }
    for (auto&& element : range) {
        out.push_back(std::forward<decltype(element)>(element));
    }
    return out;
}

} // namespace detail

} // namespace framework::utilities
