// Multicast event with snapshot semantics.
//
// raise() works on the handler list as it stood when the raise began: a
// handler added or removed while the event is being raised takes effect
// from the next raise. Handlers are removed by the id add() returned, or by
// identity (object + member function), like delegates in the tools the
// game was designed with. Adding the same handler twice calls it twice;
// removing by identity drops the most recently added match.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    HandlerId add(Fn fn) { return insert(Key{}, std::move(fn)); }

    template <class T>
    HandlerId add(T* obj, void (T::*method)(Args...)) {
        return insert(keyOf(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
    }

    bool remove(HandlerId id) {
        return eraseLast([id](const Entry& e) { return e.id == id; });
    }

    template <class T>
    bool remove(T* obj, void (T::*method)(Args...)) {
        Key k = keyOf(obj, method);
        return eraseLast([&k](const Entry& e) { return e.key.obj && e.key == k; });
    }

    // Drops every handler bound to obj (any member function).
    void removeOwner(const void* obj) {
        if (!entries_) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (auto& e : *entries_)
            if (e.key.obj != obj) next->push_back(e);
        entries_ = std::move(next);
    }

    void clear() { entries_.reset(); }
    std::size_t count() const { return entries_ ? entries_->size() : 0; }
    bool empty() const { return count() == 0; }

    void raise(Args... args) const {
        auto snapshot = entries_;  // keeps this raise's list alive
        if (!snapshot) return;
        for (auto& e : *snapshot)
            e.fn(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    struct Key {
        const void* obj = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        HandlerId id;
        Key key;
        Fn fn;
    };

    template <class T, class M>
    static Key keyOf(T* obj, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key k;
        k.obj = obj;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }

    // The list to change: this one when nothing else holds it (no raise is
    // under way and no copy of the event shares it), else a copy.
    std::vector<Entry>& own() {
        if (!entries_)
            entries_ = std::make_shared<std::vector<Entry>>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        return *entries_;
    }

    HandlerId insert(Key key, Fn fn) {
        HandlerId id = ++nextId_;
        own().push_back(Entry{id, key, std::move(fn)});
        return id;
    }

    template <class Pred>
    bool eraseLast(Pred pred) {
        if (!entries_) return false;
        for (std::size_t i = entries_->size(); i-- > 0;) {
            if (pred((*entries_)[i])) {
                std::vector<Entry>& list = own();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<std::vector<Entry>> entries_;
    HandlerId nextId_ = 0;
};

}  // namespace eng
