/*
 * Keeps one tracker per target and hands it the steps filed for that target, thread by thread. A
 * target is found by comparing addresses along the list, and its tracker is created by the first
 * step filed. Stopping a target only empties its tracker; removal is left to update, which also
 * drops trackers whose steps have run out.
 */
#include "pw/tween/Tweener.h"

#include <algorithm>
#include <cstddef>

#include "pw/util/ListExtension.h"

namespace pw::Tween {

std::shared_ptr<TweenStep> Tweener::tween(const Info& info, const std::vector<Prop>& props) {
    auto step = std::make_shared<TweenStep>(info.target, info.duration, info.ease, info.delay,
                                            info.postDelay, info.complete, props);
    if (Utils::ObjectTracker* tracker = trackerOf(info.target)) {
        // Stopping comes before queueing, otherwise the new step would be dropped along with the
        // old ones.
        if (info.overwrite) tracker->stopThread(info.thread);
        tracker->queueStep(step, info.thread);
    } else {
        _objectTrackers.push_back(std::make_shared<Utils::ObjectTracker>(info.target));
        _objectTrackers.back()->queueStep(step, info.thread);
    }
    return step;
}

void Tweener::update(float dt) {
    // Callbacks may file or stop tweens; trackers added now first run next frame.
    const auto snapshot = _objectTrackers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& tracker = *it;
        // A callback of an earlier tracker may have called stopAllTweens; the snapshot still holds
        // this tracker, but it must not run.
        auto live = std::find(_objectTrackers.begin(), _objectTrackers.end(), tracker);
        if (live == _objectTrackers.end()) continue;
        tracker->update(dt);
        if (!tracker->isComplete()) continue;
        // Searched again because callbacks inside the tracker's update can change the list and
        // leave the first iterator dangling.
        live = std::find(_objectTrackers.begin(), _objectTrackers.end(), tracker);
        if (live != _objectTrackers.end())
            ListExtension::Splice(_objectTrackers,
                                  static_cast<std::size_t>(live - _objectTrackers.begin()));
    }
}

bool Tweener::hasTween(const Tweenable* target) const {
    return trackerOf(target) != nullptr;
}

void Tweener::stopThread(const Tweenable* target, std::string_view thread) {
    if (Utils::ObjectTracker* tracker = trackerOf(target)) tracker->stopThread(thread);
}

void Tweener::stop(const Tweenable* target) {
    // The emptied tracker stays until the next update removes it.
    if (Utils::ObjectTracker* tracker = trackerOf(target)) tracker->stopAllThreads();
}

void Tweener::stopAllTweens() {
    // An update in progress still holds these trackers through its snapshot, so they are emptied
    // before the list lets go.
    for (auto& tracker : _objectTrackers)
        tracker->stopAllThreads();
    _objectTrackers.clear();
}

Utils::ObjectTracker* Tweener::trackerOf(const Tweenable* target) const {
    for (const auto& tracker : _objectTrackers)
        if (tracker->target() == target) return tracker.get();
    return nullptr;
}

}  // namespace pw::Tween
