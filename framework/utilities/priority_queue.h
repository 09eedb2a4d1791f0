#pragma once

#include "framework/utilities/nullness.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace framework::utilities {

// Hands out the element of the greatest priority first and, among equal priorities, the one enqueued first.
// Ties are broken by an enqueue counter, so the ordering stays a strict weak order whatever the comparison.
template <class TElement, class TPriority>
class PriorityQueue {
public:
    // A three-way comparison: negative, zero or positive for smaller, equal or larger.
    using Comparison = std::function<int(const TPriority&, const TPriority&)>;

    PriorityQueue() : PriorityQueue(defaultComparison()) {}

    // Takes a three-way comparison returning int, or a "less than" returning bool.
    template <class Comparer>
    requires std::invocable<Comparer&, const TPriority&, const TPriority&>
    explicit PriorityQueue(Comparer comparer) : items_(Order{toComparison(std::move(comparer))}) {}

    int count() const { return static_cast<int>(items_.size()); }

    // An absent priority fails with std::invalid_argument; a failing comparison adds nothing.
    void enqueue(TElement element, TPriority priority) {
        if (isAbsent(priority)) {
            throw std::invalid_argument("priority");
        }
        items_.insert(Entry{std::move(priority), std::move(element), nextSequence_++});
    }

    // Empty: std::out_of_range, the queue unchanged.
    TElement dequeue() {
        checkNotEmpty();
        return std::move(items_.extract(items_.begin()).value().element);
    }

    const TElement& peek() const {
        checkNotEmpty();
        return items_.begin()->element;
    }

private:
    struct Entry {
        TPriority priority;
        mutable TElement element;
        std::uint64_t sequence;
    };

    // Orders the entry to hand out first before the others.
    struct Order {
        Comparison comparison;
        bool operator()(const Entry& a, const Entry& b) const {
            const int order = comparison(a.priority, b.priority);
            return order != 0 ? order > 0 : a.sequence < b.sequence;
        }
    };

    static Comparison defaultComparison() {
        return [](const TPriority& a, const TPriority& b) { return a < b ? -1 : (b < a ? 1 : 0); };
    }

    template <class Comparer>
    static Comparison toComparison(Comparer comparer) {
        if constexpr (std::is_same_v<std::invoke_result_t<Comparer&, const TPriority&, const TPriority&>, bool>) {
            return [comparer = std::move(comparer)](const TPriority& a, const TPriority& b) {
                return comparer(a, b) ? -1 : (comparer(b, a) ? 1 : 0);
            };
        } else {
            return [comparer = std::move(comparer)](const TPriority& a, const TPriority& b) {
                return static_cast<int>(comparer(a, b));
            };
        }
    }

    void checkNotEmpty() const {
        if (items_.empty()) {
            throw std::out_of_range("the priority queue is empty");
        }
    }

    std::set<Entry, Order> items_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace framework::utilities
