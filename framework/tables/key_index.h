#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace framework {

// Where each record of a table is, by its key: open addressing over the positions of records that keep their own
// keys, so adding a row costs no allocation of its own (a node-based map took one per row, the largest cost of
// reading a long table after the cells themselves). `KeyOf(position)` gives the key of the record at a position.
template <class Key>
class KeyIndex {
public:
    void clear() {
        slots_.clear();
        size_ = 0;
    }
    void reserve(std::size_t count, const auto& keyOf) {
        if (count * 2 > slots_.size()) {
            rehash(count * 2, keyOf);
        }
    }

    // The position of the key's record, or -1.
    std::ptrdiff_t find(const Key& key, const auto& keyOf) const {
        if (slots_.empty()) {
            return -1;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) {
                return -1;
            }
            if (keyOf(slot - 1) == key) {
                return static_cast<std::ptrdiff_t>(slot - 1);
            }
        }
    }

    // Adds the record at `position` under its key; false (and nothing added) when the key is there already.
    bool insert(const Key& key, std::size_t position, const auto& keyOf) {
        if ((size_ + 1) * 2 > slots_.size()) {
            rehash(std::max<std::size_t>(16, slots_.size() * 2), keyOf);
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            std::uint32_t& slot = slots_[i];
            if (slot == 0) {
                slot = static_cast<std::uint32_t>(position + 1);
                ++size_;
                return true;
            }
            if (keyOf(slot - 1) == key) {
                return false;
            }
        }
    }

private:
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(const Key& key) const {
        if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
            // Whole numbers keep their order inside each run of slots-count keys, so the ascending ids of a table
            // go to neighbouring slots (one cache line serves many rows); each run starts at a spread place, so
            // ids far apart, or multiples of a power of two, collide no more often than under a spread hash.
            const auto value = static_cast<std::uint64_t>(key);
            const std::uint64_t run = value >> shift_;
            return static_cast<std::size_t>(value + ((run * 0x9E3779B97F4A7C15ull) >> 32)) & mask();
        } else {
            // Spread the hash: std::hash of a small value may be the value itself, and similar ones would crowd.
            std::uint64_t h = std::hash<Key>{}(key)*0x9E3779B97F4A7C15ull;
            return static_cast<std::size_t>(h >> 32) & mask();
        }
    }
    void rehash(std::size_t wanted, const auto& keyOf) {
        std::size_t size = 16;
        while (size < wanted) {
            size *= 2;
        }
        std::vector<std::uint32_t> old;
        old.swap(slots_);
        slots_.assign(size, 0);
        shift_ = static_cast<unsigned>(std::countr_zero(size));
        for (std::uint32_t slot : old) {
            if (slot != 0) {
                std::size_t i = home(keyOf(slot - 1));
                while (slots_[i] != 0) {
                    i = (i + 1) & mask();
                }
                slots_[i] = slot;
            }
        }
    }

    std::vector<std::uint32_t> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 0; // log2 of the slot count

};

} // namespace framework
