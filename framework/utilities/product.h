/*
 * Builds sequences that are computed while they are walked. For a product, or a repeat with a
 * factory, the call wraps an outer closure in lazy; that closure holds the inputs and the selector
 * or factory, and the lambda it returns holds the state of one walk, giving one element per call
 * and nullopt at the end. The inner lambda refers back into the outer closure, which must
 * therefore stay in place during a walk. Separate ranges are walked with iterators in product2 and
 * product3, while productOfPool counts indices over vectors. Repeated values and range use the
 * integer views instead.
 */
#pragma once

#include "framework/utilities/lazy_sequence.h"
#include "framework/utilities/range_views.h"
#include "framework/utilities/zip.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

// Cartesian products, integer ranges and repetition. The nested products walk the later inputs again for
// every element of the earlier ones; the products over a range of ranges copy each input once per walk.
namespace framework::utilities {

namespace detail {

// The first input is begun once per walk, so a single-pass range will do there; the second is
// begun again for each element of the first and has to be a forward range. With {1, 2} and {x, y}
// the selector gets (1, x), (1, y), (2, x), (2, y).
template <class Selector, class A, class B>
auto product2(Selector selector, A a, B b) {
    using Result = std::decay_t<
        std::invoke_result_t<Selector&, std::ranges::range_reference_t<A>, std::ranges::range_reference_t<B>>>;
    return lazy([selector = std::move(selector), a = std::move(a), b = std::move(b)]() mutable {
        // An unset ia marks a walk that has not begun, so no input is touched before the first
        // call. The caller must stop at the first nullopt, as a further call would advance an
        // iterator that is unset or at its end.
        return [&, ia = std::optional<std::ranges::iterator_t<A>>(),
                ib = std::optional<std::ranges::iterator_t<B>>()]() mutable -> std::optional<Result> {
            if (!ia) {
                ia.emplace(std::ranges::begin(a));
                if (*ia == std::ranges::end(a)) {
                    return std::nullopt;
                }
                ib.emplace(std::ranges::begin(b));
            } else {
                // ib still stands on the element returned last; stepping it here, not before that
                // return, keeps the walk from reading ahead.
                ++*ib;
            }
            // A loop, not a single test: when b is empty the fresh ib is again at the end, so each
            // pass steps a until it runs out and nothing is yielded.
            while (*ib == std::ranges::end(b)) {
                if (++*ia == std::ranges::end(a)) {
                    return std::nullopt;
                }
                ib.emplace(std::ranges::begin(b));
            }
            return std::invoke(selector, **ia, **ib);
        };
    });
}

template <class Selector, class A, class B, class C>
auto product3(Selector selector, A a, B b, C c) {
    using Result =
        std::decay_t<std::invoke_result_t<Selector&, std::ranges::range_reference_t<A>,
                                          std::ranges::range_reference_t<B>, std::ranges::range_reference_t<C>>>;
    return lazy([selector = std::move(selector), a = std::move(a), b = std::move(b), c = std::move(c)]() mutable {
        return [&, ia = std::optional<std::ranges::iterator_t<A>>(), ib = std::optional<std::ranges::iterator_t<B>>(),
                ic = std::optional<std::ranges::iterator_t<C>>()]() mutable -> std::optional<Result> {
            if (!ia) {
                ia.emplace(std::ranges::begin(a));
                if (*ia == std::ranges::end(a)) {
                    return std::nullopt;
                }
                ib.emplace(std::ranges::begin(b));
                // ic is begun only while ib stands on an element, so c is never touched when b is
                // empty.
                if (*ib != std::ranges::end(b)) {
                    ic.emplace(std::ranges::begin(c));
                }
            } else {
                ++*ic;
            }
            while (true) {
                // This test must come before the one on ic, which is unset when b is empty. Each
                // pass either returns a triple or moves one outer iterator and starts the inner
                // ones again, so a carry from c through b to a takes several passes.
                if (*ib == std::ranges::end(b)) {
                    if (++*ia == std::ranges::end(a)) {
                        return std::nullopt;
                    }
                    ib.emplace(std::ranges::begin(b));
                    if (*ib != std::ranges::end(b)) {
                        ic.emplace(std::ranges::begin(c));
                    }
                } else if (*ic == std::ranges::end(c)) {
                    if (++*ib != std::ranges::end(b)) {
                        ic.emplace(std::ranges::begin(c));
                    }
                } else {
                    return std::invoke(selector, **ia, **ib, **ic);
                }
            }
        };
    });
}

// The odometer over copies of the inputs: the last input varies fastest. Over no inputs at all it yields one
// empty combination, as the product of nothing has exactly one element.
template <class T, class MakePool>
auto productOfPool(MakePool makePool) {
    return lazy([makePool = std::move(makePool)]() mutable {
        return [&makePool, pool = std::optional<std::vector<std::vector<T>>>(), positions = std::vector<std::size_t>(),
                done = false]() mutable -> std::optional<std::vector<T>> {
            if (done) {
                return std::nullopt;
            }
            if (!pool) {
                // The inputs are copied at the first advance, not when the product is created. All
                // positions at zero is already the first combination, so this branch steps
                // nothing.
                pool.emplace(makePool());
                positions.assign(pool->size(), 0);
                // One empty input empties the whole product, and index 0 read below would not
                // exist in it.
                if (std::ranges::any_of(*pool, &std::vector<T>::empty)) {
                    return std::nullopt;
                }
            } else {
                std::size_t i = positions.size();
                while (true) {
                    if (i == 0) {
                        done = true;
                        return std::nullopt;
                    }
                    --i;
                    // Steps the last position and carries to the left on overflow: with sizes 2
                    // and 3, (0, 2) becomes (0, 3), the 3 is reset to 0 and the first position
                    // rises, giving (1, 0). A carry out of position 0 ends the walk.
                    if (++positions[i] < (*pool)[i].size()) {
                        break;
                    }
                    positions[i] = 0;
                }
            }
            std::vector<T> combination;
            combination.reserve(positions.size());
            for (std::size_t i = 0; i < positions.size(); ++i) {
                combination.push_back((*pool)[i][positions[i]]);
            }
            // Without inputs there is no position to step, so the walk is marked finished right
            // after its single empty combination.
            done = positions.empty();
            return combination;
        };
    });
}

struct ProductFn {
    // A callable last argument selects this overload; a third range in its place selects the
    // triple product below.
    template <std::ranges::viewable_range A, std::ranges::viewable_range B, class Selector>
    requires std::ranges::forward_range<B> &&
        std::invocable<Selector&, std::ranges::range_reference_t<A>, std::ranges::range_reference_t<B>>
    auto operator()(A&& first, B&& second, Selector resultSelector) const {
        return product2(std::move(resultSelector), keep(std::forward<A>(first)), keep(std::forward<B>(second)));
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B, std::ranges::viewable_range C,
              class Selector>
    requires std::ranges::forward_range<B> && std::ranges::forward_range<C> &&
        std::invocable<Selector&, std::ranges::range_reference_t<A>, std::ranges::range_reference_t<B>,
                       std::ranges::range_reference_t<C>>
    auto operator()(A&& first, B&& second, C&& third, Selector resultSelector) const {
        return product3(std::move(resultSelector), keep(std::forward<A>(first)), keep(std::forward<B>(second)),
                        keep(std::forward<C>(third)));
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B>
    requires std::ranges::input_range<A> && std::ranges::forward_range<B>
    auto operator()(A&& first, B&& second) const {
        return (*this)(std::forward<A>(first), std::forward<B>(second), MakePair{});
    }

    template <std::ranges::viewable_range A, std::ranges::viewable_range B, std::ranges::viewable_range C>
    requires std::ranges::input_range<A> && std::ranges::forward_range<B> && std::ranges::forward_range<C>
    auto operator()(A&& first, B&& second, C&& third) const {
        return (*this)(std::forward<A>(first), std::forward<B>(second), std::forward<C>(third), MakeTriple{});
    }

    // Takes any number of inputs known only at run time, so each combination is a vector and all
    // inputs share one element type.
    template <std::ranges::viewable_range Rs>
    requires RangeOfRanges<Rs>
    auto operator()(Rs&& enumerables) const {
        using T = std::ranges::range_value_t<std::ranges::range_reference_t<Rs>>;
        return productOfPool<T>([outer = keep(std::forward<Rs>(enumerables))]() mutable {
            std::vector<std::vector<T>> pool;
            for (auto& input : outer) {
                pool.push_back(toVector(input));
            }
            return pool;
        });
    }

    // The product of a range with itself: {0, 1} with repeat 2 gives (0, 0), (0, 1), (1, 0), (1,
    // 1). A repeat of zero or less leaves the pool empty and so yields one empty combination.
    template <std::ranges::viewable_range R>
    requires std::ranges::input_range<R>
    auto operator()(R&& enumerable, int repeat) const {
        using T = std::ranges::range_value_t<R>;
        return productOfPool<T>([input = keep(std::forward<R>(enumerable)), repeat]() mutable {
            std::vector<std::vector<T>> pool;
            for (int i = 0; i < repeat; ++i) {
                pool.push_back(toVector(input));
            }
            return pool;
        });
    }
};

struct RepeatFn {
    // A factory called once per produced element, at the advance that produces it.
    template <std::invocable Factory>
    requires(!std::is_void_v<std::invoke_result_t<Factory&>>) auto operator()(Factory itemFactory, int count) const {
        using T = std::decay_t<std::invoke_result_t<Factory&>>;
        return lazy([itemFactory = std::move(itemFactory), count]() mutable {
            // The countdown is copied from count for each walk, but the factory is shared by
            // reference, so any state it keeps carries over from one walk to the next.
            return [&itemFactory, left = count]() mutable -> std::optional<T> {
                if (left <= 0) {
                    return std::nullopt;
                }
                --left;
                return std::invoke(itemFactory);
            };
        });
    }

    // An action run `count` times at once.
    template <std::invocable Action>
    requires std::is_void_v<std::invoke_result_t<Action&>>
    void operator()(Action&& action, int count) const {
        for (int i = 0; i < count; ++i) {
            std::invoke(action);
        }
    }

    // A value repeated `count` times; each walk starts again from `count`.
    template <class T>
    requires(!std::invocable<T&>) auto operator()(T item, int count) const {
        // Each read returns a fresh copy of the item. mappedIota raises a negative count to 0,
        // which gives an empty view.
        return views::mappedIota(0, count, [item = std::move(item)](int) { return item; });
    }
};

} // namespace detail

// The argument types choose the form: two ranges give pairs, a range and an int give the range
// multiplied by itself.
inline constexpr detail::ProductFn product{};

// A callable first argument is a factory (or, returning nothing, an action run at once); anything else is an
// item to repeat.
inline constexpr detail::RepeatFn repeat{};

// start, start + 1, ... up to stop - 1; nothing when stop is not above start.
inline auto range(int start, int stop) {
    // range(2, 5) gives 2, 3, 4; iota lifts a stop below start up to start, so the view's size
    // cannot turn negative.
    return views::iota(start, stop);
}
inline auto range(int stop) {
    return range(0, stop);
}

} // namespace framework::utilities
