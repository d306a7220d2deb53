#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace Out_Module {

// An ordered list of at most N small integers kept inline, so the generator's working lists never
// touch the heap. Removal keeps the order, because random picks index into it.
template <int N>
class SmallIntList {
public:
    // Number of entries.
    int Size() const { return count_; }
    // True when the list holds nothing.
    bool Empty() const { return count_ == 0; }
    // The entry at index i (0 <= i < Size()).
    int operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    // Forgets every entry.
    void Clear() { count_ = 0; }
    // Appends a value; the list must not be full.
    void PushBack(int value) {
        assert(count_ < N);
        items_[static_cast<std::size_t>(count_++)] = static_cast<std::int8_t>(value);
    }
    // Removes the entry at index i, keeping the order of the rest.
    void RemoveAt(int i) {
        for (int k = i; k + 1 < count_; ++k) items_[static_cast<std::size_t>(k)] = items_[static_cast<std::size_t>(k + 1)];
        --count_;
    }
    // Removes the first entry equal to value; false when there is none.
    bool Remove(int value) {
        for (int k = 0; k < count_; ++k)
            if (items_[static_cast<std::size_t>(k)] == value) {
                RemoveAt(k);
                return true;
            }
        return false;
    }
    // True when some entry equals value.
    bool Contains(int value) const {
        for (int k = 0; k < count_; ++k)
            if (items_[static_cast<std::size_t>(k)] == value) return true;
        return false;
    }
    // Replaces the content with first, first + 1, ..., first + n - 1.
    void FillRange(int first, int n) {
        assert(n <= N);
        for (int k = 0; k < n; ++k) items_[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(first + k);
        count_ = n;
    }

    const std::int8_t* begin() const { return items_.data(); }
    const std::int8_t* end() const { return items_.data() + count_; }

private:
    std::array<std::int8_t, N> items_{};
    int count_ = 0;
};

}  // namespace Out_Module
