// A value a static record works out or loads while the game runs (a loaded
// sprite, say), never part of its data: a copy of the record starts without
// it, and assigning a record forgets it; a moved record keeps it.
#pragma once

namespace app {

template <class T>
struct RunTimeCache {
    RunTimeCache() = default;
    RunTimeCache(const RunTimeCache&) {}
    RunTimeCache& operator=(const RunTimeCache&) {
        value = T{};
        return *this;
    }
    RunTimeCache(RunTimeCache&&) noexcept = default;
    RunTimeCache& operator=(RunTimeCache&&) noexcept = default;
    void clear() { value = T{}; }

    T value{};
};

}  // namespace app
