// Plays animations on numbered tracks and reports their progress.
//
// Timing comes only from update(dt): each track's entry advances by
// dt * state time scale * entry time scale. A queued entry starts at the
// exact point its delay names, and the rest of that frame's time carries
// over into it. Callbacks are collected while the tracks advance and run
// afterwards in time order, so a callback may set or clear tracks.
//
// Events: a named event fires once each time the track time reaches it
// (every cycle for loops); "complete" fires at each cycle end of a looping
// entry and once for a non-looping one; a non-looping entry then stays
// current, holding its last pose. An empty animation (duration 0)
// completes on its first update and, with nothing queued after it, ends
// and leaves its track empty in that same update.
#pragma once

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/track_entry.h"

namespace eng {

class AnimationState {
public:
    static constexpr int kMaxTracks = 32;

    // A null data (a failed load) gives a state that knows no animations.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Unknown animation or bad track: nullptr and a warning; the track is unchanged.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // delay > 0: start when the previous entry's track time reaches delay.
    // delay <= 0: start when the previous entry completes (the end of its
    // current cycle, when looping), plus delay. An empty track starts it now,
    // its own time held back by a positive delay.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* setEmptyAnimation(int track);
    TrackEntry* addEmptyAnimation(int track, float delay);
    void clearTrack(int track);
    void clearTracks();

    TrackEntry* getCurrent(int track) const;
    int trackCount() const { return static_cast<int>(trackCount_); }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }  // < 0 counts as 0

    // Negative or non-finite dt counts as 0.
    void update(float dt) {
        const double delta =
            std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) * timeScale_ : 0.0;
        for (std::size_t i = 0; i < trackCount_; ++i) {
            TrackEntry* head = tracks_[i].get();
            if (head && !stepQuietly(*head, delta)) return updateFrom(i, delta);
        }
        // Every track only moved its time: nothing was queued, so there is
        // nothing to drain (outside a drain the queue is always empty).
    }

    TrackEntry::Listener onStart;
    TrackEntry::Listener onComplete;
    TrackEntry::Listener onEnd;
    TrackEntry::EventListener onEvent;

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        EntryPtr entry;
        const AnimationEvent* event = nullptr;
    };

    // Most tracks on a board are idle loops between two reports: only their
    // time moves (what advance would do, without the calls). False, with
    // nothing changed, when the track needs the full step.
    static bool stepQuietly(TrackEntry& head, double delta) {
        if (head.delay_ > 0 || head.next_ || head.isEmptyAnimation()) return false;
        const double time = head.trackTime_ + delta * head.timeScale_;
        const double to = time + head.tolerance();
        if (!(to > head.consumed_ && to < head.quietUntil_)) return false;
        head.trackTime_ = time;
        head.consumed_ = to;
        return true;
    }
    // The full step from `track` on, then the callbacks.
    void updateFrom(std::size_t track, double delta);
    const AnimationData* lookup(std::string_view name) const;
    bool checkTrack(int track);
    TrackEntry* set(int track, const AnimationData* animation, bool loop);
    TrackEntry* add(int track, const AnimationData* animation, bool loop, float delay);
    void setCurrent(int track, EntryPtr entry);
    void advance(std::size_t track, double delta);
    void reach(const EntryPtr& entry, double time);
    void drain();

    std::shared_ptr<const SkeletonData> data_;
    // Held inline: a board steps dozens of states a frame.
    std::array<EntryPtr, kMaxTracks> tracks_;
    std::size_t trackCount_ = 0;  // tracks in use (highest set + 1)
    float timeScale_ = 1;
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace eng
