/*
 * Provides test support for lazy helpers: a range that counts how it is used, and collect, which
 * drains a range into a vector. Iterators hold a pointer back to their range and update its shared
 * counts as they are made, copied, moved along and destroyed. A test can then see how far an
 * operation read its input and whether it let go of its iterators.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace utilities_test {

// A single-pass range over a vector that records how often it was begun, advanced and released, so tests can
// check which inputs an operation reads.
template <class T>
class CountingRange {
public:
    struct Counts {
        int begins = 0;
        int advances = 0; // every positioning on an element or past the end: the begin, then each increment
        int live = 0;     // iterators not yet destroyed
    };

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;

        iterator() = default;
        // Only iterators with an owner are counted; a default-made one has none and leaves live
        // unchanged.
        iterator(const CountingRange* owner, std::size_t index) : owner_(owner), index_(index) {
            ++owner_->counts_.live;
        }
        iterator(const iterator& other) : owner_(other.owner_), index_(other.index_) {
            if (owner_ != nullptr) {
                ++owner_->counts_.live;
            }
        }
        iterator& operator=(const iterator& other) {
            // release() clears owner_, so without this check assigning an iterator to itself would
            // lose its range.
            if (this != &other) {
                release();
                owner_ = other.owner_;
                index_ = other.index_;
                if (owner_ != nullptr) {
                    ++owner_->counts_.live;
                }
            }
            return *this;
        }
        ~iterator() { release(); }

        const T& operator*() const { return owner_->items_[index_]; }
        iterator& operator++() {
            ++index_;
            // A full walk over three elements records four advances: one from begin() and three
            // increments, the last landing past the end.
            ++owner_->counts_.advances;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // Only positions are compared, so both iterators must come from the same range.
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.index_ >= it.owner_->size(); }

    private:
        void release() {
            if (owner_ != nullptr) {
                --owner_->counts_.live;
                // Clearing the owner makes a second release do nothing, so live drops once per
                // counted iterator.
                owner_ = nullptr;
            }
        }
        // Not owned: the range must outlive its iterators, as even their destructors write to its
        // counts.
        const CountingRange* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit CountingRange(std::vector<T> items) : items_(std::move(items)) {}

    iterator begin() const {
        ++counts_.begins;
        ++counts_.advances;
        return iterator(this, 0);
    }
    // The end is a sentinel and not an iterator, so asking for it changes no count.
    std::default_sentinel_t end() const { return {}; }

    const Counts& counts() const { return counts_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T> items_;
    // Mutable because begin() and the iterators count through a const range.
    mutable Counts counts_;
};

template <class R>
auto collect(R&& range) {
    // decay_t makes the vector hold copies, so the result does not depend on the range afterwards.
    // The begin inside decltype is never run and so is not counted.
    std::vector<std::decay_t<decltype(*std::begin(range))>> out;
    for (auto&& e : range) {
        out.push_back(e);
    }
    return out;
}

} // namespace utilities_test
