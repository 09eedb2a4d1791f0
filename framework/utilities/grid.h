/*
 * Keeps a table in one flat vector: the constructor fixes the dimensions, at() turns an index pair
 * into a position through offset(), and cells() exposes the same storage for bulk copies.
 */
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace framework::utilities {

// A rectangular two-dimensional array: x counts rows (first dimension), y columns (second); stored row-major.
// Every access checks both indices.
template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int rows, int columns, const T& fill = T{})
        : rows_(checkedLength(rows)), columns_(checkedLength(columns)),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), fill) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    T& at(int x, int y) { return cells_[offset(x, y)]; }
    const T& at(int x, int y) const { return cells_[offset(x, y)]; }

    // Row x starts at x * columns(); the span owns nothing, so it must not outlive the grid.
    std::span<T> cells() { return cells_; }
    std::span<const T> cells() const { return cells_; }

    // Dimensions count too: 2x3 and 3x2 grids with equal cells differ.
    friend bool operator==(const Grid&, const Grid&) = default;

private:
    static int checkedLength(int n) {
        if (n < 0) {
            throw std::length_error("a grid dimension cannot be negative");
        }
        return n;
    }
    // With 4 columns, (2, 1) gives 2 * 4 + 1 = 9.
    std::size_t offset(int x, int y) const {
        if (x < 0 || x >= rows_ || y < 0 || y >= columns_) {
            throw std::out_of_range("grid index is outside the grid");
        }
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(y);
    }

    // Declared before cells_, because members initialise in this order and its size reads both.
    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> cells_;
};

} // namespace framework::utilities
