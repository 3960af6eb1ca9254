// The framework's growable array, used as a stack by the pools.
//
// Unlike a bare vector it has an explicit capacity and growth step, and can
// be fixed-size: a push into a full fixed array is refused instead of
// reallocating behind a pool's back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace pw {

template <class T>
class ManagedArray {
public:
    using value_type = T;

    explicit ManagedArray(std::size_t capacity = 100, bool resize = true, std::size_t step = 100)
        : capacity_(capacity), resize_(resize), step_(std::max<std::size_t>(step, 1)) {
        items_.reserve(capacity_);
    }

    // Appends at the end; a full array grows by the step first when resizing
    // is on. False (and nothing stored) when full and fixed-size.
    bool Push(T item) {
        if (items_.size() >= capacity_) {
            if (!resize_) {
                eng::Log::warning("[ManagedArray](Push) Array is full and may not grow");
                return false;
            }
            capacity_ += step_;
            items_.reserve(capacity_);
        }
        items_.push_back(Cell{std::move(item)});
        return true;
    }

    // Removes and returns the last element; an empty array gives T{}.
    T Pop() {
        if (items_.empty()) return T{};
        T item = std::move(items_.back().value);
        items_.pop_back();
        return item;
    }

    std::size_t Length() const { return items_.size(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t capacity() const { return capacity_; }
    bool resizable() const { return resize_; }
    std::size_t step() const { return step_; }

    T& operator[](std::size_t i) { return items_[i].value; }
    const T& operator[](std::size_t i) const { return items_[i].value; }

    // Drops the elements, keeps the capacity.
    void clear() { items_.clear(); }

private:
    // Boxed so that a ManagedArray<bool> holds real bools, not vector<bool> bits.
    struct Cell {
        T value;
    };
    std::vector<Cell> items_;
    std::size_t capacity_;
    bool resize_;
    std::size_t step_;
};

}  // namespace pw
