#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/lazy_sequence.h"

#include <array>
#include <functional>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Zipping sequences position by position: zip stops at the shortest input, strictZip fails on unequal lengths,
// zipLongest runs to the longest and stands the default value in for an exhausted input. Each comes for two
// or three ranges, with or without a result selector (without one it yields pairs or tuples), and for a range
// of ranges of one element type (yielding a new std::vector per position). Results are lazy.
namespace framework::utilities {

enum class ZipMode { Shortest, Strict, Longest };

namespace detail {

template <ZipMode mode, class R>
using ZipArg =
    std::conditional_t<mode == ZipMode::Longest, std::ranges::range_value_t<R>, std::ranges::range_reference_t<R>>;

// One walk over two or three inputs. Inputs are advanced in argument order; in the shortest form an input
// is advanced only while every input before it still had an element.
template <ZipMode mode, class Selector, class... Views>
class ZipStep {
    static constexpr std::size_t count = sizeof...(Views);

public:
    using Result = std::decay_t<std::invoke_result_t<Selector&, ZipArg<mode, Views>...>>;

    ZipStep(Selector& selector, Views&... views)
        : selector_(&selector), views_{&views...}, its_{std::ranges::begin(views)...} {}

    std::optional<Result> operator()() { return advance(std::index_sequence_for<Views...>{}); }

private:
    template <std::size_t... I>
    std::optional<Result> advance(std::index_sequence<I...>) {
        const bool started = std::exchange(started_, true);
        if constexpr (mode == ZipMode::Shortest) {
            if (!(step<I>(started) && ...)) {
                return std::nullopt;
            }
            return std::invoke(*selector_, *std::get<I>(its_)...);
        } else {
            ((live_[I] = step<I>(started)), ...);
            if (!(live_[I] || ...)) {
                return std::nullopt;
            }
            if constexpr (mode == ZipMode::Strict) {
                if (!(live_[I] && ...)) {
                    throw InvalidOperation(messages::itemsDiffer);
                }
                return std::invoke(*selector_, *std::get<I>(its_)...);
            } else {
                return std::invoke(*selector_, currentOrDefault<I>()...);
            }
        }
    }

    template <std::size_t I>
    bool step(bool started) {
        auto& it = std::get<I>(its_);
        if (started) {
            if (mode == ZipMode::Longest && !live_[I]) {
                return false; // an exhausted input keeps answering "no element"
            }
            ++it;
        }
        return it != std::ranges::end(*std::get<I>(views_));
    }

    template <std::size_t I>
    auto currentOrDefault() {
        using Value = std::ranges::range_value_t<std::tuple_element_t<I, std::tuple<Views...>>>;
        return live_[I] ? Value(*std::get<I>(its_)) : Value{};
    }

    Selector* selector_;
    std::tuple<Views*...> views_;
    std::tuple<std::ranges::iterator_t<Views>...> its_;
    std::array<bool, count> live_{};
    bool started_ = false;
};

template <ZipMode mode, class Selector, class... Views>
auto zipViews(Selector selector, Views... views) {
    return lazy([selector = std::move(selector), views = std::tuple<Views...>(std::move(views)...)]() mutable {
        return std::apply([&](auto&... v) { return ZipStep<mode, Selector, Views...>(selector, v...); }, views);
    });
}

// One walk over a range of ranges: every input is advanced at every step.
template <ZipMode mode, class Outer>
auto zipMany(Outer outer) {
    using Inner = std::remove_reference_t<std::ranges::range_reference_t<Outer>>;
    using Value = std::ranges::range_value_t<Inner>;
    return lazy([outer = std::move(outer)]() mutable {
        struct Cursor {
            Inner* range;
            std::ranges::iterator_t<Inner> it;
            bool live = false;
        };
        std::vector<Cursor> cursors;
        for (auto& inner : outer) {
            cursors.push_back(Cursor{&inner, std::ranges::begin(inner)});
        }
        return [cursors = std::move(cursors), started = false]() mutable -> std::optional<std::vector<Value>> {
            bool all = true;
            bool any = false;
            for (auto& c : cursors) {
                if (!started) {
                    c.live = c.it != std::ranges::end(*c.range);
                } else if (c.live) { // an exhausted input keeps answering "no element"
                    ++c.it;
                    c.live = c.it != std::ranges::end(*c.range);
                }
                all = all && c.live;
                any = any || c.live;
            }
            started = true;
            if (!any || (mode == ZipMode::Shortest && !all)) {
                return std::nullopt; // no inputs at all ends at once, too
            }
            if (mode == ZipMode::Strict && !all) {
                throw InvalidOperation(messages::itemsDiffer);
            }
            std::vector<Value> row;
            row.reserve(cursors.size());
            for (auto& c : cursors) {
                row.push_back(c.live ? Value(*c.it) : Value{});
            }
            return row;
        };
    });
}

struct MakePair {
    template <class A, class B>
    auto operator()(A&& a, B&& b) const {
        return std::pair<std::decay_t<A>, std::decay_t<B>>(std::forward<A>(a), std::forward<B>(b));
    }
};

struct MakeTriple {
    template <class A, class B, class C>
    auto operator()(A&& a, B&& b, C&& c) const {
        return std::tuple<std::decay_t<A>, std::decay_t<B>, std::decay_t<C>>(std::forward<A>(a), std::forward<B>(b),
                                                                             std::forward<C>(c));
    }
};

template <class R>
concept RangeOfRanges = std::ranges::input_range<R> && std::ranges::input_range<std::ranges::range_reference_t<R>> &&
    std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>;

template <ZipMode mode>
struct ZipFn {
    template <std::ranges::viewable_range A, std::ranges::viewable_range B, class Selector>
    requires std::ranges::input_range<A> && std::ranges::input_range<B> &&
        std::invocable<Selector&, ZipArg<mode, Kept<A>>, ZipArg<mode, Kept<B>>>
    auto operator()(A&& first, B&& second, Selector resultSelector) const {
        return zipViews<mode>(std::move(resultSelector), keep(std::forward<A>(first)), keep(std::forward<B>(second)));
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B, std::ranges::viewable_range C,
              class Selector>
    requires std::ranges::input_range<A> && std::ranges::input_range<B> && std::ranges::input_range<C> &&
        std::invocable<Selector&, ZipArg<mode, Kept<A>>, ZipArg<mode, Kept<B>>, ZipArg<mode, Kept<C>>>
    auto operator()(A&& first, B&& second, C&& third, Selector resultSelector) const {
        return zipViews<mode>(std::move(resultSelector), keep(std::forward<A>(first)), keep(std::forward<B>(second)),
                              keep(std::forward<C>(third)));
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B>
    requires std::ranges::input_range<A> && std::ranges::input_range<B>
    auto operator()(A&& first, B&& second) const {
        return (*this)(std::forward<A>(first), std::forward<B>(second), MakePair{});
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B, std::ranges::viewable_range C>
    requires std::ranges::input_range<A> && std::ranges::input_range<B> && std::ranges::input_range<C>
    auto operator()(A&& first, B&& second, C&& third) const {
        return (*this)(std::forward<A>(first), std::forward<B>(second), std::forward<C>(third), MakeTriple{});
    }

    template <std::ranges::viewable_range Rs>
    requires RangeOfRanges<Rs>
    auto operator()(Rs&& enumerables) const { return zipMany<mode>(keep(std::forward<Rs>(enumerables))); }
};

} // namespace detail

inline constexpr detail::ZipFn<ZipMode::Shortest> zip{};
inline constexpr detail::ZipFn<ZipMode::Strict> strictZip{};
inline constexpr detail::ZipFn<ZipMode::Longest> zipLongest{};

} // namespace framework::utilities
