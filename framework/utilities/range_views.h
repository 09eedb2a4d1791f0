#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The few lazy views the utilities hand out: a kept range (a reference to an lvalue, the object itself for an
// rvalue), numbers mapped through a function, a filter and a transform. They behave like the standard views of
// the same names, which clang 14 cannot compile against this standard library, so the utilities use these.
namespace framework::utilities::views {

// A reference to a range the caller keeps alive.
template <std::ranges::range R>
class RefRange : public std::ranges::view_base {
public:
    explicit RefRange(R& range) : range_(std::addressof(range)) {}

    auto begin() const { return std::ranges::begin(*range_); }
    auto end() const { return std::ranges::end(*range_); }
    auto size() const requires std::ranges::sized_range<R> { return std::ranges::size(*range_); }
    bool empty() const requires requires(R& r) { std::ranges::empty(r); }
    { return std::ranges::empty(*range_); }
    auto data() const requires std::ranges::contiguous_range<R> { return std::ranges::data(*range_); }
    R& base() const { return *range_; }

private:
    R* range_;
};

// A range moved in and owned.
template <std::ranges::range R>
class OwnedRange : public std::ranges::view_base {
public:
    explicit OwnedRange(R&& range) : range_(std::move(range)) {}
    OwnedRange(OwnedRange&&) = default;
    OwnedRange& operator=(OwnedRange&&) = default;

    auto begin() { return std::ranges::begin(range_); }
    auto end() { return std::ranges::end(range_); }
    auto begin() const requires std::ranges::range<const R> { return std::ranges::begin(range_); }
    auto end() const requires std::ranges::range<const R> { return std::ranges::end(range_); }
    auto size() requires std::ranges::sized_range<R> { return std::ranges::size(range_); }
    auto size() const requires std::ranges::sized_range<const R> { return std::ranges::size(range_); }
    bool empty() requires requires(R& r) { std::ranges::empty(r); }
    { return std::ranges::empty(range_); }
    bool empty() const requires requires(const R& r) { std::ranges::empty(r); }
    { return std::ranges::empty(range_); }

private:
    R range_;
};

// A view is copied, an lvalue referenced, an rvalue moved in: what std::views::all does.
template <class R>
requires std::ranges::viewable_range<R>
auto all(R&& range) {
    using Plain = std::remove_cvref_t<R>;
    if constexpr (std::ranges::view<Plain>) {
        return Plain(std::forward<R>(range));
    } else if constexpr (std::is_lvalue_reference_v<R>) {
        return RefRange<std::remove_reference_t<R>>(range);
    } else {
        return OwnedRange<Plain>(std::move(range));
    }
}

template <class R>
using All = decltype(all(std::declval<R>()));

namespace detail {

// Holds a callable in a view and keeps the view assignable.
template <class F>
class Box {
public:
    explicit Box(F f) : f_(std::move(f)) {}
    Box(const Box& other) requires std::copy_constructible<F> : f_(*other.f_) {}
    Box(Box&& other) noexcept(std::is_nothrow_move_constructible_v<F>) : f_(std::move(*other.f_)) {}
    Box& operator=(const Box& other) requires std::copy_constructible<F> {
        if (this != &other) {
            f_.reset();
            f_.emplace(*other.f_);
        }
        return *this;
    }
    Box& operator=(Box&& other) noexcept(std::is_nothrow_move_constructible_v<F>) {
        if (this != &other) {
            f_.reset();
            f_.emplace(std::move(*other.f_));
        }
        return *this;
    }
    F& operator*() { return *f_; }
    const F& operator*() const { return *f_; }

private:
    std::optional<F> f_;
};

template <class I>
using IteratorConcept =
    std::conditional_t<std::forward_iterator<I>, std::forward_iterator_tag, std::input_iterator_tag>;

} // namespace detail

// One element, owned.
template <class T>
class SingleView : public std::ranges::view_base {
public:
    explicit SingleView(T value) : value_(std::move(value)) {}

    T* begin() { return std::addressof(value_); }
    const T* begin() const { return std::addressof(value_); }
    T* end() { return begin() + 1; }
    const T* end() const { return begin() + 1; }
    static constexpr std::size_t size() { return 1; }
    T* data() { return begin(); }
    const T* data() const { return begin(); }

private:
    T value_;
};

template <class T>
auto single(T value) {
    return SingleView<std::decay_t<T>>(std::move(value));
}

// The numbers first, first + 1, ... up to last - 1, each mapped through `map` when it is read: random access
// and sized. Without an end the numbers run up to the largest int.
template <class Map>
class MappedIota : public std::ranges::view_base {
public:
    using reference = std::invoke_result_t<const Map&, int>;

    class iterator {
    public:
        using value_type = std::remove_cvref_t<reference>;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(const Map* map, int value) : map_(map), value_(value) {}

        reference operator*() const { return std::invoke(*map_, value_); }
        reference operator[](difference_type n) const { return std::invoke(*map_, value_ + static_cast<int>(n)); }
        iterator& operator++() {
            ++value_;
            return *this;
        }
        iterator operator++(int) {
            auto old = *this;
            ++value_;
            return old;
        }
        iterator& operator--() {
            --value_;
            return *this;
        }
        iterator operator--(int) {
            auto old = *this;
            --value_;
            return old;
        }
        iterator& operator+=(difference_type n) {
            value_ += static_cast<int>(n);
            return *this;
        }
        iterator& operator-=(difference_type n) {
            value_ -= static_cast<int>(n);
            return *this;
        }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.value_) - b.value_;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.value_ == b.value_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.value_ <=> b.value_; }

    private:
        const Map* map_ = nullptr;
        int value_ = 0;
    };

    MappedIota(int first, int last, Map map) : first_(first), last_(last), map_(std::move(map)) {}

    iterator begin() const { return iterator(std::addressof(*map_), first_); }
    iterator end() const { return iterator(std::addressof(*map_), last_); }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    bool empty() const { return last_ == first_; }

private:
    int first_;
    int last_;
    detail::Box<Map> map_;
};

// first, first + 1, ... up to last - 1 (nothing when last is not above first), or without a last up to the largest
// int.
namespace detail {
struct Number {
    int operator()(int n) const { return n; }
};
} // namespace detail

inline auto iota(int first, int last) {
    return MappedIota<detail::Number>(first, std::max(first, last), detail::Number{});
}
inline auto iota(int first) {
    return iota(first, std::numeric_limits<int>::max());
}

// map(first), map(first + 1), ... up to last - 1, each computed when it is read.
template <class Map>
auto mappedIota(int first, int last, Map map) {
    return MappedIota<Map>(first, std::max(first, last), std::move(map));
}

enum class Adapt { Filter, Transform };

// Filter: the elements of a range for which `fn` holds, tested as the walk reaches them. Transform: every element
// of a range mapped through `fn` as the walk reaches it. Forward when the range is, input otherwise.
template <std::ranges::view V, class F, Adapt kind>
class AdaptedView : public std::ranges::view_base {
    template <bool Const>
    using Base = std::conditional_t<Const, const V, V>;

    template <bool Const>
    class iterator {
        using It = std::ranges::iterator_t<Base<Const>>;
        using Sentinel = std::ranges::sentinel_t<Base<Const>>;

    public:
        using reference = std::conditional_t<kind == Adapt::Filter, std::iter_reference_t<It>,
                                             std::invoke_result_t<const F&, std::iter_reference_t<It>>>;
        using value_type = std::remove_cvref_t<reference>;
        using difference_type = std::iter_difference_t<It>;
        using iterator_concept = detail::IteratorConcept<It>;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(const AdaptedView* view, It it, Sentinel end) : view_(view), it_(std::move(it)), end_(std::move(end)) {
            skip();
        }

        reference operator*() const {
            if constexpr (kind == Adapt::Filter) {
                return *it_;
            } else {
                return std::invoke(*view_->fn_, *it_);
            }
        }
        iterator& operator++() {
            ++it_;
            skip();
            return *this;
        }
        iterator operator++(int) requires std::forward_iterator<It> {
            auto old = *this;
            ++*this;
            return old;
        }
        void operator++(int) requires(!std::forward_iterator<It>) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) requires std::equality_comparable<It> {
            return a.it_ == b.it_;
        }
        friend bool operator==(const iterator& a, std::default_sentinel_t) { return a.it_ == a.end_; }

    private:
        void skip() {
            if constexpr (kind == Adapt::Filter) {
                while (it_ != end_ && !std::invoke(*view_->fn_, *it_)) {
                    ++it_;
                }
            }
        }

        const AdaptedView* view_ = nullptr;
        It it_{};
        Sentinel end_{};
    };

    // The end: an iterator where the range has one and can be walked more than once, a sentinel otherwise.
    template <bool Const, class Range>
    auto endOf(Range& base) const {
        if constexpr (std::ranges::common_range<Range> && std::forward_iterator<std::ranges::iterator_t<Range>>) {
            return iterator<Const>(this, std::ranges::end(base), std::ranges::end(base));
        } else {
            return std::default_sentinel;
        }
    }

public:
    AdaptedView(V base, F fn) : base_(std::move(base)), fn_(std::move(fn)) {}

    auto begin() { return iterator<false>(this, std::ranges::begin(base_), std::ranges::end(base_)); }
    auto begin() const requires std::ranges::range<const V> {
        return iterator<true>(this, std::ranges::begin(base_), std::ranges::end(base_));
    }
    auto end() { return endOf<false>(base_); }
    auto end() const requires std::ranges::range<const V> { return endOf<true>(base_); }
    auto size() requires(kind == Adapt::Transform && std::ranges::sized_range<V>) { return std::ranges::size(base_); }
    auto size() const requires(kind == Adapt::Transform && std::ranges::sized_range<const V>) {
        return std::ranges::size(base_);
    }

private:
    V base_;
    detail::Box<F> fn_;
};

template <class R, class Pred>
requires std::ranges::viewable_range<R>
auto filter(R&& range, Pred pred) {
    return AdaptedView<All<R>, Pred, Adapt::Filter>(all(std::forward<R>(range)), std::move(pred));
}

template <class R, class Map>
requires std::ranges::viewable_range<R>
auto transform(R&& range, Map map) {
    return AdaptedView<All<R>, Map, Adapt::Transform>(all(std::forward<R>(range)), std::move(map));
}

} // namespace framework::utilities::views
