// A scoped list of subscriptions.
//
// What a subscriber holds when it listens to several events: every handler
// it holds comes off when the list is cleared or destroyed, newest first.
// Declare it after what the handlers use, so that it goes first.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/subscription.h"

namespace eng {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&& o) noexcept {
        if (this != &o) {
            clear();
            items_ = std::move(o.items_);
        }
        return *this;
    }
    ~Subscriptions() { clear(); }

    void add(Subscription s) {
        // Owners of events that are gone hold nothing: drop them before growing.
        if (items_.size() == items_.capacity())
            std::erase_if(items_, [](const Subscription& x) { return !x.active(); });
        items_.push_back(std::move(s));
    }

    template <class... Args>
    void subscribe(Event<Args...>& event, std::type_identity_t<typename Event<Args...>::Fn> fn) {
        add(event.subscribe(std::move(fn)));
    }
    template <class T, class... Args>
    void subscribe(Event<Args...>& event, T* obj,
                   std::type_identity_t<void (T::*)(Args...)> method) {
        add(event.subscribe(obj, method));
    }

    void clear() {
        while (!items_.empty()) {
            Subscription last = std::move(items_.back());
            items_.pop_back();
        }
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace eng
