// The owner of one handler on an event.
//
// Subscribing to an Event gives a Subscription; destroying or resetting it
// takes the handler off the event, so a subscriber that holds its
// subscriptions as members can never be called after it is gone. The owner
// only knows the event weakly: an event destroyed first leaves the owner
// with nothing to do.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

namespace detail {
// The part of an event's handler list an owner needs, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void unsubscribe(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept
        : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    // Takes the handler off (from the event's next raise); then holds nothing.
    void reset() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->unsubscribe(id_);
        core_.reset();
        id_ = 0;
    }
    // True while it holds a handler on an event that still exists.
    bool active() const { return id_ != 0 && !core_.expired(); }
    explicit operator bool() const { return active(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

}  // namespace eng
