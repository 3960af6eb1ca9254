// Multicast event with snapshot semantics.
//
// raise() works on the handler list as it stood when the raise began: a
// handler added or removed while the event is being raised takes effect
// from the next raise. subscribe() returns the Subscription that owns the
// handler: it stays on the event until that owner is reset or destroyed.
// add() is for a handler that lives as long as the event itself: a
// continuation that holds nothing that can go first (or checks it through
// a Ref), such as a callback on an operation's completion. Subscribing the
// same handler twice calls it twice. A copy of an event starts with the
// same handlers and is changed independently; owners made before the copy
// act on the original only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/subscription.h"

namespace eng {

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

    Subscription subscribe(Fn fn) { return Subscription(core_ref(), insert(std::move(fn))); }

    template <class T>
    Subscription subscribe(T* obj, std::type_identity_t<void (T::*)(Args...)> method) {
        return subscribe([obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); });
    }

    void add(Fn fn) { insert(std::move(fn)); }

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
    struct Entry {
        std::uint64_t id;
        Fn fn;
    };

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

    const std::shared_ptr<Core>& core_ref() {
        if (!core_) core_ = std::make_shared<Core>();
        return core_;
    }

    std::uint64_t insert(Fn fn) {
        Core& c = *core_ref();
        const std::uint64_t id = ++c.nextId;
        c.own().push_back(Entry{id, std::move(fn)});
        return id;
    }

    void copyFrom(const Event& o) {
        core_.reset();
        if (o.core_ && o.core_->entries) core_ref()->entries = o.core_->entries;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace eng
