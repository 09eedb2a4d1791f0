#pragma once

#include "framework/utilities/errors.h"
#include "framework/utilities/lazy_sequence.h"

#include <algorithm>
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

// The enumerator functions the array forms of zipping share. An enumerator walks one range once: each
// MoveNext advances it (the first stands it on the first element) and answers whether it stands on an element;
// once exhausted or disposed it answers false for good.
namespace IterTools {

template <std::ranges::input_range R>
class Enumerator {
public:
    using Value = std::ranges::range_value_t<R>;

    explicit Enumerator(R& range) : range_(&range), it_(std::ranges::begin(range)) {}
    Enumerator(Enumerator&&) = default;
    Enumerator& operator=(Enumerator&&) = default;

    bool MoveNext() {
        if (range_ == nullptr) {
            return false;
        }
        if (std::exchange(started_, true)) {
            ++it_;
        }
        if (it_ == std::ranges::end(*range_)) {
            range_ = nullptr;
            return false;
        }
        return true;
    }
    // Valid after a MoveNext that answered true.
    decltype(auto) Current() const { return *it_; }
    void Dispose() { range_ = nullptr; }

private:
    R* range_;
    std::ranges::iterator_t<R> it_;
    bool started_ = false;
};

// One enumerator per range, in order.
template <std::ranges::input_range Rs>
auto GetEnumerators(Rs& enumerables) {
    using Inner = std::remove_reference_t<std::ranges::range_reference_t<Rs>>;
    std::vector<Enumerator<Inner>> out;
    for (auto& range : enumerables) {
        out.emplace_back(range);
    }
    return out;
}

// Advances every enumerator in order, never skipping one; each answer at its position.
template <class R>
std::vector<bool> MoveNexts(std::vector<Enumerator<R>>& enumerators) {
    std::vector<bool> flags;
    flags.reserve(enumerators.size());
    for (auto& e : enumerators) {
        flags.push_back(e.MoveNext());
    }
    return flags;
}

// A new vector of the current elements, in order.
template <class R>
auto GetCurrents(const std::vector<Enumerator<R>>& enumerators) {
    std::vector<typename Enumerator<R>::Value> out;
    out.reserve(enumerators.size());
    for (const auto& e : enumerators) {
        out.emplace_back(e.Current());
    }
    return out;
}

// Releases each enumerator in order.
template <class R>
void Dispose(std::vector<Enumerator<R>>& enumerators) {
    for (auto& e : enumerators) {
        e.Dispose();
    }
}

// The current element when hasValue, else the default value, without touching the enumerator otherwise.
template <class R>
auto GetCurrentOrDefault(const Enumerator<R>& enumerator, bool hasValue) -> typename Enumerator<R>::Value {
    return hasValue ? typename Enumerator<R>::Value(enumerator.Current()) : typename Enumerator<R>::Value{};
}

} // namespace IterTools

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

// One walk over a range of ranges, through the IterTools enumerator functions: every input is advanced at every
// step, and each step's row is a new vector that belongs to the consumer.
template <ZipMode mode, class Outer>
auto zipMany(Outer outer) {
    using Inner = std::remove_reference_t<std::ranges::range_reference_t<Outer>>;
    using Value = std::ranges::range_value_t<Inner>;
    return lazy([outer = std::move(outer)]() mutable {
        struct Step {
            std::vector<IterTools::Enumerator<Inner>> enumerators;
            Step(std::vector<IterTools::Enumerator<Inner>> e) : enumerators(std::move(e)) {}
            Step(Step&&) = default;
            ~Step() { IterTools::Dispose(enumerators); }
            std::optional<std::vector<Value>> operator()() {
                const std::vector<bool> flags = IterTools::MoveNexts(enumerators);
                const bool all = std::ranges::all_of(flags, std::identity{});
                const bool any = std::ranges::any_of(flags, std::identity{});
                if (!any || (mode == ZipMode::Shortest && !all)) {
                    return std::nullopt; // no inputs at all ends at once, too
                }
                if (mode == ZipMode::Strict && !all) {
                    throw InvalidOperation(messages::itemsDiffer);
                }
                if (all) {
                    return IterTools::GetCurrents(enumerators);
                }
                std::vector<Value> row;
                row.reserve(enumerators.size());
                for (std::size_t i = 0; i < enumerators.size(); ++i) {
                    row.push_back(IterTools::GetCurrentOrDefault(enumerators[i], flags[i]));
                }
                return row;
            }
        };
        return Step(IterTools::GetEnumerators(outer));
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
