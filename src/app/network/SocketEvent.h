// A multicast event that may be raised, joined and left from any thread:
// the realtime socket raises its notifications on its own thread while the
// main thread subscribes and unsubscribes. A raise works on the handler list
// as it stood when it began and calls the handlers with no lock held, so a
// handler may subscribe, unsubscribe or post freely. subscribe() gives the
// same owner as eng::Event's; add() is for handlers that live as long as
// the event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/subscription.h"

namespace app {

template <class... Args>
class SocketEvent {
public:
    using Fn = std::function<void(Args...)>;

    [[nodiscard]] eng::Subscription subscribe(Fn fn) {
        return eng::Subscription(core_, core_->insert(std::move(fn)));
    }
    void add(Fn fn) { core_->insert(std::move(fn)); }
    void clear() {
        std::lock_guard lock(core_->mutex);
        core_->list.reset();
    }
    std::size_t count() const {
        std::lock_guard lock(core_->mutex);
        return core_->list ? core_->list->size() : 0;
    }
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(core_->mutex);
            snapshot = core_->list;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            entry.second(args...);
    }

private:
    using List = std::vector<std::pair<std::uint64_t, Fn>>;

    struct Core final : eng::detail::EventCore {
        mutable std::mutex mutex;
        std::shared_ptr<const List> list;
        std::uint64_t nextId = 1;

        std::uint64_t insert(Fn fn) {
            std::lock_guard lock(mutex);
            auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
            const std::uint64_t id = nextId++;
            next->emplace_back(id, std::move(fn));
            list = std::move(next);
            return id;
        }
        void unsubscribe(std::uint64_t id) override {
            std::lock_guard lock(mutex);
            if (!list) return;
            auto next = std::make_shared<List>();
            for (const auto& entry : *list)
                if (entry.first != id) next->push_back(entry);
            list = std::move(next);
        }
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace app
