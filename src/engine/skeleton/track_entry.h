// One animation playing (or queued) on a track of an AnimationState.
//
// Track time is a double and moves only through AnimationState::update,
// so the board can rely on the frame an animation ends on. Reaching a
// time counts with a tolerance of a millionth of the duration (at least a
// microsecond): float frame steps that sum to the duration on paper, like
// ten steps of 0.05 for 0.5 s, complete on the last of them.
//
// An entry stays valid until it has ended (its end callbacks have run);
// a queued entry that never started is dropped, without callbacks, when
// its track is set or cleared.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

class TrackEntry {
public:
    using Listener = Event<TrackEntry&>;
    using EventListener = Event<TrackEntry&, const AnimationEvent&>;

    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    bool isEmptyAnimation() const { return empty_; }
    int trackIndex() const { return track_; }
    double duration() const { return animation_->duration; }
    double trackTime() const { return trackTime_; }
    // Position inside the animation: wrapped when looping, else held at the end.
    double animationTime() const;
    // Queued: the previous entry's track time at which this one starts.
    // Current: the time still to wait before its own time starts running.
    double delay() const { return delay_; }
    TrackEntry* next() const { return next_.get(); }

    bool loop() const { return loop_; }
    void setLoop(bool loop) {
        loop_ = loop;
        quietUntil_ = -1;
    }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }  // < 0 counts as 0

    // One full run of the animation has played (the first cycle, for loops).
    bool isComplete() const { return trackTime_ + tolerance() >= duration(); }

private:
    friend class AnimationState;
    TrackEntry(const AnimationData* animation, int track, bool loop)
        : animation_(animation),
          tolerance_(1e-6 * std::max(1.0, animation->duration)),
          track_(track),
          loop_(loop) {}
    double tolerance() const { return tolerance_; }

    // The fields every frame reads come first, so one cache line holds them.
    const AnimationData* animation_;
    double tolerance_;  // fixed by the animation's duration
    double trackTime_ = 0;
    double delay_ = 0;
    double consumed_ = -1;    // tolerance-shifted time up to which events have fired
    double quietUntil_ = -1;  // nothing to report before this consumed time
    float timeScale_ = 1;
    int track_;
    bool loop_;
    bool completed_ = false;
    bool empty_ = false;  // the state's empty animation
    std::shared_ptr<TrackEntry> next_;

public:
    // Entry listeners run before the state's listeners of the same kind.
    Listener onStart;
    Listener onComplete;  // each finished cycle; once for a non-looping entry
    Listener onEnd;       // replaced, cleared or followed by the next queued entry
    EventListener onEvent;
};

}  // namespace eng
