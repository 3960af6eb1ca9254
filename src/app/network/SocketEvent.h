// A multicast event that may be raised, joined and left from any thread:
// the realtime socket raises its notifications on its own thread while the
// main thread adds and removes handlers. A raise works on the handler list
// as it stood when it began and calls the handlers with no lock held, so a
// handler may add, remove or post freely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace app {

template <class... Args>
class SocketEvent {
public:
    using Fn = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id add(Fn fn) {
        std::lock_guard lock(mutex_);
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        const Id id = nextId_++;
        next->emplace_back(id, std::move(fn));
        list_ = std::move(next);
        return id;
    }
    bool remove(Id id) {
        std::lock_guard lock(mutex_);
        if (!list_) return false;
        auto next = std::make_shared<List>();
        for (const auto& entry : *list_)
            if (entry.first != id) next->push_back(entry);
        const bool found = next->size() != list_->size();
        list_ = std::move(next);
        return found;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        list_.reset();
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return list_ ? list_->size() : 0;
    }
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<Id, Fn>>;
    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    Id nextId_ = 1;
};

}  // namespace app
