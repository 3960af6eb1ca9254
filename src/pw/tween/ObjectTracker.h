// All threads of one tween target, at most one per name, in creation order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pw/tween/ThreadQueue.h"

namespace pw::Tween {
class Tweenable;
}

namespace pw::Tween::Utils {

class ObjectTracker {
public:
    explicit ObjectTracker(Tweenable* target) : _target(target) {}

    // Appends to the thread of that name, creating it at the end when missing.
    void queueStep(std::shared_ptr<TweenStep> step, std::string_view thread);
    void stopThread(std::string_view thread);
    void stopAllThreads();
    // Threads from the last to the first; emptied ones are removed.
    void update(float dt);
    bool isComplete() const { return _threads.empty(); }
    Tweenable* target() const { return _target; }
    const std::vector<std::shared_ptr<ThreadQueue>>& threads() const { return _threads; }

private:
    Tweenable* _target;
    std::vector<std::shared_ptr<ThreadQueue>> _threads;
};

}  // namespace pw::Tween::Utils
