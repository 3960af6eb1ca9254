// The property tweener: files steps per target and thread and advances them
// when its owner calls update with the frame time. It has no hook into the
// frame loop of its own.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "pw/tween/ObjectTracker.h"
#include "pw/tween/TweenInfo.h"
#include "pw/tween/TweenStep.h"

namespace pw::Tween {

class Tweener {
public:
    // The step can still be adjusted (delay, ease, callback...) before the next update.
    std::shared_ptr<TweenStep> tween(const Info& info, const std::vector<Prop>& props);
    void update(float dt);
    // True until an update after the target's last step has finished.
    bool hasTween(const Tweenable* target) const;
    // Dropped steps never run their callbacks.
    void stopThread(const Tweenable* target, std::string_view thread);
    void stop(const Tweenable* target);
    void stopAllTweens();

private:
    Utils::ObjectTracker* trackerOf(const Tweenable* target) const;

    std::vector<std::shared_ptr<Utils::ObjectTracker>> _objectTrackers;
};

}  // namespace pw::Tween
