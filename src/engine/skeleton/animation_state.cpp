#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace eng {

namespace {

const AnimationData kEmptyAnimation{"<empty>", 0, {}, {}, {}};

// A huge step over a very short loop would otherwise fire its events
// millions of times; older cycles than this are skipped.
constexpr double kMaxCyclesPerUpdate = 1000;

}  // namespace

double TrackEntry::animationTime() const {
    double d = duration();
    if (loop_ && d > 0) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        Log::error("[AnimationState] No skeleton data; no animation will play");
        data_ = std::make_shared<const SkeletonData>();
    }
}

const AnimationData* AnimationState::lookup(std::string_view name) const {
    const AnimationData* a = data_->findAnimation(name);
    if (!a) {
        Log::warning("[AnimationState] Animation not found: " + std::string(name) + " (skeleton " +
                     data_->name + ")");
    }
    return a;
}

bool AnimationState::checkTrack(int track) {
    if (track < 0 || track >= kMaxTracks) {
        Log::warning("[AnimationState] Bad track index " + std::to_string(track));
        return false;
    }
    if (static_cast<std::size_t>(track) >= trackCount_) trackCount_ = track + 1;
    return true;
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* a = lookup(name);
    return a ? set(track, a, loop) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* a = lookup(name);
    return a ? add(track, a, loop, delay) : nullptr;
}

TrackEntry* AnimationState::setEmptyAnimation(int track) {
    return set(track, &kEmptyAnimation, false);
}

TrackEntry* AnimationState::addEmptyAnimation(int track, float delay) {
    return add(track, &kEmptyAnimation, false, delay);
}

TrackEntry* AnimationState::set(int track, const AnimationData* animation, bool loop) {
    if (!checkTrack(track)) return nullptr;
    EntryPtr entry(new TrackEntry(animation, track, loop));
    entry->empty_ = animation == &kEmptyAnimation;
    setCurrent(track, entry);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::add(int track, const AnimationData* animation, bool loop, float delay) {
    if (!checkTrack(track)) return nullptr;
    EntryPtr entry(new TrackEntry(animation, track, loop));
    entry->empty_ = animation == &kEmptyAnimation;
    TrackEntry* last = tracks_[track].get();
    while (last && last->next_)
        last = last->next_.get();
    if (!last) {
        entry->delay_ = std::max(0.0f, delay);
        setCurrent(track, entry);
        drain();
        return entry.get();
    }
    double start = delay;
    if (delay <= 0) {
        double d = last->duration();
        if (d > 0 && last->loop_) {
            start += d * (1 + std::floor((last->trackTime_ + last->tolerance()) / d));
        } else {
            start += std::max(d, last->trackTime_);
        }
    }
    entry->delay_ = start;
    last->next_ = entry;
    return entry.get();
}

void AnimationState::setCurrent(int track, EntryPtr entry) {
    if (EntryPtr old = std::move(tracks_[track])) {
        old->next_.reset();
        pending_.push_back({Kind::End, std::move(old)});
    }
    pending_.push_back({Kind::Start, entry});
    tracks_[track] = std::move(entry);
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= trackCount_) return;
    if (EntryPtr old = std::move(tracks_[track])) {
        old->next_.reset();
        pending_.push_back({Kind::End, std::move(old)});
    }
    drain();
}

void AnimationState::clearTracks() {
    for (std::size_t i = 0; i < trackCount_; ++i) {
        if (EntryPtr old = std::move(tracks_[i])) {
            old->next_.reset();
            pending_.push_back({Kind::End, std::move(old)});
        }
    }
    drain();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= trackCount_) return nullptr;
    return tracks_[track].get();
}

void AnimationState::updateFrom(std::size_t track, double delta) {
    advance(track, delta);
    for (std::size_t i = track + 1; i < trackCount_; ++i) {
        TrackEntry* head = tracks_[i].get();
        if (head && !stepQuietly(*head, delta)) advance(i, delta);
    }
    drain();
}

void AnimationState::advance(std::size_t track, double delta) {
    // The usual frame: one playing entry with nothing queued behind it.
    if (const EntryPtr& head = tracks_[track];
        head->delay_ <= 0 && !head->next_ && !head->isEmptyAnimation()) {
        reach(head, head->trackTime_ + delta * head->timeScale_);
        return;
    }
    EntryPtr entry = tracks_[track];
    if (entry->delay_ > 0) {
        entry->delay_ -= delta;
        if (entry->delay_ > 0) return;
        delta = -entry->delay_;
        entry->delay_ = 0;
    }
    for (;;) {
        double scale = entry->timeScale_;
        double from = entry->trackTime_;
        double target = from + delta * scale;
        EntryPtr next = entry->next_;
        if (next && target + entry->tolerance() >= next->delay_) {
            // The previous entry plays up to the switch point; the rest of
            // the frame belongs to the next one.
            double switchAt = std::max(next->delay_, from);
            reach(entry, std::min(target, switchAt));
            delta = scale > 0 ? std::max(0.0, target - switchAt) / scale : delta;
            entry->next_.reset();
            next->delay_ = 0;
            tracks_[track] = next;
            pending_.push_back({Kind::End, entry});
            pending_.push_back({Kind::Start, next});
            entry = std::move(next);
            continue;
        }
        reach(entry, target);
        if (entry->isEmptyAnimation() && !entry->next_) {
            tracks_[track].reset();
            pending_.push_back({Kind::End, entry});
        }
        return;
    }
}

// Queues the events and completions between the last time reached and
// `time`. Both ends are shifted by the tolerance, so each one fires once.
void AnimationState::reach(const EntryPtr& entry, double time) {
    double from = entry->consumed_;
    double to = time + entry->tolerance();
    entry->trackTime_ = time;
    if (to <= from) return;
    entry->consumed_ = to;
    // Most tracks are event-free loops between two ends of a cycle: nothing
    // to report, and there are many of them on a board.
    if (to < entry->quietUntil_) return;
    const AnimationData& anim = *entry->animation_;
    double d = anim.duration;
    auto fireEvents = [&](double base) {
        for (const AnimationEvent& ev : anim.events) {
            double at = base + ev.time;
            if (at > from && at <= to) pending_.push_back({Kind::Event, entry, &ev});
        }
    };
    // The earliest of the times below that is still ahead: until the track
    // reaches it, a step would find nothing to report.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double ahead = kNever;
    auto consider = [&ahead, to](double at) {
        if (at > to && at < ahead) ahead = at;
    };
    if (!entry->loop_ || d <= 0) {
        fireEvents(0);
        if (!entry->completed_ && to >= d) {
            entry->completed_ = true;
            pending_.push_back({Kind::Complete, entry});
        }
        if (entry->completed_ && anim.events.empty()) {
            entry->quietUntil_ = kNever;
        } else {
            // Computed as the step above computes them, so the two agree to the bit.
            for (const AnimationEvent& ev : anim.events)
                consider(0.0 + ev.time);
            if (!entry->completed_) consider(d);
            entry->quietUntil_ = ahead;
        }
        return;
    }
    double last = std::floor(to / d);
    double first = std::max(from < 0 ? 0.0 : std::floor(from / d), last - kMaxCyclesPerUpdate);
    for (double cycle = first; cycle <= last; ++cycle) {
        fireEvents(cycle * d);
        double end = cycle * d + d;
        if (end > from && end <= to) pending_.push_back({Kind::Complete, entry});
    }
    if (anim.events.empty()) {
        entry->quietUntil_ = last * d + d;
        return;
    }
    // The next step starts from this cycle; before the end of the one after
    // it, it can only look at these three cycles' events and ends.
    for (double cycle = last; cycle <= last + 2; ++cycle) {
        for (const AnimationEvent& ev : anim.events)
            consider(cycle * d + ev.time);
        consider(cycle * d + d);
    }
    entry->quietUntil_ = ahead;
}

void AnimationState::drain() {
    // The outer drain picks up what callbacks queue.
    if (draining_ || pending_.empty()) return;
    draining_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{draining_};
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        TrackEntry& e = *p.entry;
        switch (p.kind) {
            case Kind::Start:
                e.onStart(e);
                onStart(e);
                break;
            case Kind::Complete:
                e.onComplete(e);
                onComplete(e);
                break;
            case Kind::End:
                e.onEnd(e);
                onEnd(e);
                break;
            case Kind::Event:
                e.onEvent(e, *p.event);
                onEvent(e, *p.event);
                break;
        }
    }
}

}  // namespace eng
