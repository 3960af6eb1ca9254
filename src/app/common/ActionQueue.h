// Hand-off of work to the main thread.
//
// Socket, heartbeat and sign-in callbacks arrive on other threads but may
// only touch game state on the main thread: they post a parameterless action
// here, and the fixed step runs the oldest one (at most one per fixed step,
// so a burst is spread out; none while the time scale is 0). The queue is
// the only thing shared between threads and one mutex guards it; an action
// runs with the lock released, so it may post further actions.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/component.h"

namespace app {

class ActionQueue : public eng::Component {
public:
    using Action = std::function<void()>;

    ~ActionQueue() override;

    // The registered instance, null until one is created (and after it goes).
    static ActionQueue* Instance() { return instance_.load(std::memory_order_acquire); }

    // Any thread; returns at once, never runs the action itself.
    void Enqueue(Action action);
    std::size_t pendingCount() const;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    void unregister();

    static std::atomic<ActionQueue*> instance_;
    mutable std::mutex mutex_;
    std::deque<Action> queue_;
};

}  // namespace app
