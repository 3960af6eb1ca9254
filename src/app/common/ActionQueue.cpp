#include "app/common/ActionQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log.h"

namespace app {

std::atomic<ActionQueue*> ActionQueue::instance_{nullptr};

ActionQueue::~ActionQueue() {
    // A world torn down without destroy callbacks must not leave a dangling instance.
    unregister();
}

void ActionQueue::awake() {
    ActionQueue* expected = nullptr;
    if (instance_.compare_exchange_strong(expected, this, std::memory_order_acq_rel)) return;
    if (expected != this)
        eng::Log::error("Creating a new instance of ActionQueue when an instance already exists!");
}

void ActionQueue::Enqueue(Action action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
}

std::size_t ActionQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void ActionQueue::fixedUpdate() {
    Action action;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        action = std::move(queue_.front());
        queue_.pop_front();
    }
    // Already removed: a failing action is reported and the next one runs
    // at the next fixed step.
    try {
        action();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("[ActionQueue] Queued action failed: ") + e.what());
    } catch (...) {
        eng::Log::error("[ActionQueue] Queued action failed with an unknown exception");
    }
}

void ActionQueue::onDestroy() {
    unregister();
}

void ActionQueue::unregister() {
    ActionQueue* self = this;
    instance_.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

}  // namespace app
