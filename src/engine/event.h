// Multicast event with snapshot semantics.
//
// raise() works on the handler list as it stood when the raise began: a
// handler added or removed while the event is being raised takes effect
// from the next raise. subscribe() returns the Subscription that owns the
// handler: it stays on the event until that owner is reset or destroyed.
// Subscribing the same handler twice calls it twice. A copy of an event
// starts with the same handlers and is changed independently; owners made
// before the copy act on the original only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/subscription.h"

namespace eng {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) { copyFrom(o); }
    Event& operator=(const Event& o) {
        if (this != &o) copyFrom(o);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription subscribe(Fn fn) {
        Core& c = core();
        const std::uint64_t id = ++c.nextId;
        c.own().push_back(Entry{id, std::move(fn)});
        return Subscription(core_, id);
    }

    template <class T>
    Subscription subscribe(T* obj, std::type_identity_t<void (T::*)(Args...)> method) {
        return subscribe([obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); });
    }

    // --- bare ids: being replaced by subscribe() ---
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
    void removeOwner(const void* obj) {
        if (!core_ || !core_->entries) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (auto& e : *core_->entries)
            if (e.key.obj != obj) next->push_back(e);
        core_->entries = std::move(next);
    }

    // Drops every handler; their owners then have nothing left to do.
    void clear() {
        if (core_) core_->entries.reset();
    }
    std::size_t count() const { return core_ && core_->entries ? core_->entries->size() : 0; }
    bool empty() const { return count() == 0; }

    void raise(Args... args) const {
        if (!core_) return;
        auto snapshot = core_->entries;  // keeps this raise's list alive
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
        std::uint64_t id;
        Fn fn;
        Key key{};
    };
    template <class T, class M>
    static Key keyOf(T* obj, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key k;
        k.obj = obj;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    HandlerId insert(Key key, Fn fn) {
        Core& c = core();
        HandlerId id = ++c.nextId;
        c.own().push_back(Entry{id, std::move(fn), key});
        return id;
    }
    template <class Pred>
    bool eraseLast(Pred pred) {
        if (!core_ || !core_->entries) return false;
        auto& v = *core_->entries;
        for (std::size_t i = v.size(); i-- > 0;) {
            if (pred(v[i])) {
                std::vector<Entry>& list = core_->own();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    struct Core final : detail::EventCore {
        std::shared_ptr<std::vector<Entry>> entries;
        std::uint64_t nextId = 0;

        // The list to change: this one when nothing else holds it (no raise
        // is under way and no copy of the event shares it), else a copy.
        std::vector<Entry>& own() {
            if (!entries)
                entries = std::make_shared<std::vector<Entry>>();
            else if (entries.use_count() > 1)
                entries = std::make_shared<std::vector<Entry>>(*entries);
            return *entries;
        }

        void unsubscribe(std::uint64_t id) override {
            if (!entries) return;
            for (std::size_t i = entries->size(); i-- > 0;) {
                if ((*entries)[i].id == id) {
                    std::vector<Entry>& list = own();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        }
    };

    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    void copyFrom(const Event& o) {
        core_.reset();
        if (o.core_ && o.core_->entries) core().entries = o.core_->entries;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace eng
