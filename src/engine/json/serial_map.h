// Dictionary that keeps its items in insertion order.
//
// Save records, manifests and network data hold their items in these, and the
// game walks them in the order they were added (and in the order they were
// read back), so this is a list of pairs rather than a tree or a hash table.
// Lookups are linear: the game's dictionaries hold tens of items, not
// thousands. In JSON a SerialMap is {"m_keys":[...],"m_values":[...]}.
//
// Iteration hands out the pairs themselves; change values through it freely,
// but change a key only through erase + insert.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V>
class SerialMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SerialMap() = default;
    SerialMap(std::initializer_list<value_type> items) {
        for (const auto& [k, v] : items)
            insertOrAssign(k, v);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    iterator find(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) return it;
        return items_.end();
    }
    const_iterator find(const K& key) const { return const_cast<SerialMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != end(); }

    // Null when missing.
    V* get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& key) const { return const_cast<SerialMap*>(this)->get(key); }

    // A lookup of a missing key is a bug in the caller: throws std::out_of_range.
    V& at(const K& key) {
        if (V* v = get(key)) return *v;
        throw std::out_of_range("SerialMap::at: missing key");
    }
    const V& at(const K& key) const { return const_cast<SerialMap*>(this)->at(key); }

    // Appends a default value when the key is new.
    V& operator[](const K& key) {
        if (V* v = get(key)) return *v;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }

    // Appends; an existing key keeps its value and position. True when added.
    bool insert(const K& key, V value) {
        if (contains(key)) return false;
        items_.emplace_back(key, std::move(value));
        return true;
    }

    // Replaces in place, or appends when new.
    void insertOrAssign(const K& key, V value) {
        if (V* v = get(key))
            *v = std::move(value);
        else
            items_.emplace_back(key, std::move(value));
    }

    // The items after it keep their order. True when the key was there.
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        items_.erase(it);
        return true;
    }
    iterator erase(const_iterator pos) { return items_.erase(pos); }

    bool operator==(const SerialMap&) const = default;

private:
    std::vector<value_type> items_;
};

}  // namespace eng
