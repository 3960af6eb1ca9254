/*
 * Keeps named queues of steps for one target and advances them on each update. queueStep extends
 * the queue with the matching name or appends a new one. update walks a copy of the list, so a
 * step's completion callback may call queueStep or the stop methods. Stopping drops a queue as
 * well as unlisting it, which ends an update already running inside it.
 */
#include "pw/tween/ObjectTracker.h"

#include <algorithm>
#include <cstddef>

#include "pw/util/ListExtension.h"

namespace pw::Tween::Utils {

namespace {

template <class T>
void eraseItem(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) ListExtension::Splice(list, static_cast<std::size_t>(it - list.begin()));
}

}  // namespace

void ObjectTracker::queueStep(std::shared_ptr<TweenStep> step, std::string_view thread) {
    for (auto& queue : _threads) {
        if (queue->id() == thread) {
            queue->queueStep(std::move(step));
            return;
        }
    }
    _threads.push_back(std::make_shared<ThreadQueue>(std::string(thread)));
    _threads.back()->queueStep(std::move(step));
}

void ObjectTracker::stopThread(std::string_view thread) {
    for (auto it = _threads.begin(); it != _threads.end(); ++it) {
        if ((*it)->id() != thread) continue;
        (*it)->drop();
        _threads.erase(it);
        return;
    }
}

void ObjectTracker::stopAllThreads() {
    for (auto& queue : _threads)
        queue->drop();
    _threads.clear();
}

void ObjectTracker::update(float dt) {
    // Callbacks may add or stop threads; threads added now first run next frame.
    const auto snapshot = _threads;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& queue = *it;
        // An earlier callback in this pass may have stopped this queue. The copy still keeps it
        // alive, so the live list decides whether it runs.
        if (std::find(_threads.begin(), _threads.end(), queue) == _threads.end()) continue;
        queue->update(dt);
        // A queue stopped by its own callback also counts as complete, but is already unlisted;
        // eraseItem then finds nothing.
        if (queue->isComplete()) eraseItem(_threads, queue);
    }
}

}  // namespace pw::Tween::Utils
