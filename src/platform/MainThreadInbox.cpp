/*
 * Moves callbacks from posting threads into a mutex-guarded queue and runs them in batches from
 * drain, while the attached step and the posting function hold that queue only weakly.
 */
#include "platform/MainThreadInbox.h"

#include <utility>

#include "engine/async_op.h"
#include "engine/world.h"

namespace platform {

void MainThreadInbox::post(Answer answer) {
    std::lock_guard lock(queue_->mutex);
    queue_->answers.push_back(std::move(answer));
}

std::size_t MainThreadInbox::drain(Queue& queue) {
    std::deque<Answer> ready;
    {
        std::lock_guard lock(queue.mutex);
        // Taking the whole batch leaves an answer free to post again without deadlock; what it
        // posts waits for the next drain.
        ready.swap(queue.answers);
    }
    for (Answer& answer : ready)
        if (answer) answer();
    return ready.size();
}

std::size_t MainThreadInbox::drain() {
    return drain(*queue_);
}

void MainThreadInbox::attach(eng::World& world) {
    std::weak_ptr<Queue> weak = queue_;
    world.queueOperation(std::make_shared<eng::AsyncOperation>(), [weak](eng::AsyncOperation&) {
        auto queue = weak.lock();
        if (!queue) return true;
        drain(*queue);
        return false;
    });
}

std::function<void(MainThreadInbox::Answer)> MainThreadInbox::poster() {
    std::weak_ptr<Queue> weak = queue_;
    return [weak](Answer answer) {
        auto queue = weak.lock();
        // Posts arriving after the inbox is gone are dropped.
        if (!queue) return;
        std::lock_guard lock(queue->mutex);
        queue->answers.push_back(std::move(answer));
    };
}

}  // namespace platform
