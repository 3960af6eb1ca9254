#include "pw/tween/ThreadQueue.h"

#include <algorithm>
#include <cstddef>

#include "pw/util/ListExtension.h"

namespace pw::Tween {

void ThreadQueue::update(float dt) {
    while (!_tweens.empty() && !_dropped) {
        // Held by a copy: the step's callback may stop or extend this queue.
        std::shared_ptr<TweenStep> step = _tweens.front();
        step->update(dt);
        if (_dropped || !step->isComplete()) return;
        auto it = std::find(_tweens.begin(), _tweens.end(), step);
        if (it != _tweens.end())
            ListExtension::Splice(_tweens, static_cast<std::size_t>(it - _tweens.begin()));
    }
}

void ThreadQueue::drop() {
    _dropped = true;
    _tweens.clear();
}

}  // namespace pw::Tween
