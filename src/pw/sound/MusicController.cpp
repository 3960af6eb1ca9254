/*
 * Steps one current clip through a ring and keeps a running end time on the audio clock. Update
 * waits until the current clip has stopped, picks the next one, and books a follower ahead if
 * there is one, so that within a ring the audio clock sets the starts, not the frame rate. Enqueue
 * only creates clips; they are first scheduled in a later Update. Fades and pitch shifts act on
 * whichever clip is current at each frame and leave the master volume alone.
 */
#include "pw/sound/MusicController.h"

#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "pw/sound/MuteRule.h"

namespace pw {

MusicController::MusicController(eng::GameObject* defaultSource, eng::Component* routineHost)
    : defaultSource_(defaultSource), routineHost_(routineHost) {}

void MusicController::attach(eng::GameObject* defaultSource, eng::Component* routineHost) {
    defaultSource_ = defaultSource;
    routineHost_ = routineHost;
}

void MusicController::Enqueue(const std::vector<AudioClipPtr>& audioClips, eng::GameObject* source,
                              float volume, float pitch, float delay) {
    std::vector<AudioClipPtr> entries = audioClips;
    if (entries.size() == 1) entries.push_back(entries.front());
    if (!source) source = defaultSource_.get();
    if (!source) eng::Log::warning("[MusicController] No object to play on; the music is silent");
    std::vector<std::shared_ptr<MusicClip>> clips;
    // Made without looping because the ring does the repeating: a looping source never lets its
    // clip become Stopped, and Update would wait on it for good.
    for (auto& asset : entries)
        clips.push_back(std::make_shared<MusicClip>(source, asset, volume, pitch, false, delay));
    Queue_.push_back(std::make_shared<LoopSection>(std::move(clips)));
}

void MusicController::Update() {
    // Keeps the clip alive if its completion callback replaces or clears Current_, and tells
    // further down whether the channel had a clip when this step began.
    std::shared_ptr<MusicClip> previous = Current_;
    if (Current_) {
        Current_->Update(0);
        if (Current_ && Current_->IsStopped()) Current_.reset();
        if (Current_) return;  // playing, or waiting for its start
    }

    std::shared_ptr<MusicClip> next;
    if (!Queue_.empty() || !currentSection_) {
        if (currentSection_) currentSection_->Dispose();
        currentSection_.reset();
        if (!Queue_.empty()) {
            currentSection_ = Queue_.front();
            Queue_.pop_front();
            if (!currentSection_->Clips.empty()) next = currentSection_->Clips.front();
        }
    } else if (!currentSection_->Clips.empty()) {
        next = currentSection_->AdvanceLoop();
    }

    Current_ = next;
    if (!Current_) return;
    // In a ring of A and B, A is booked here and B by scheduleFollower. When A stops, B becomes
    // current already booked, and only A's next turn is added.
    if (!previous) schedule(*Current_);
    scheduleFollower();
}

void MusicController::schedule(MusicClip& clip) {
    eng::AudioSource* source = clip.AudioSource();
    double now = source ? source->dspTime() : 0.0;
    // -1 means nothing is booked, and a clock past the last booked end counts as silence too. With
    // the clock at 10, a 4-second clip starts at 10.5 and its follower is booked for 14.5, where
    // the first ends.
    if (baseScheduledTime_ == -1 || now > baseScheduledTime_) baseScheduledTime_ = now + kStartLead;
    clip.PlayScheduled(baseScheduledTime_);
    baseScheduledTime_ += clip.ClipDuration();
}

void MusicController::scheduleFollower() {
    // With nothing queued the follower is the ring's second clip, since the first is the current
    // one; a ring of one has no follower.
    if (Queue_.empty() && currentSection_) {
        if (currentSection_->Clips.size() >= 2) schedule(*currentSection_->Clips[1]);
    } else if (!Queue_.empty() && !Queue_.front()->Clips.empty()) {
        schedule(*Queue_.front()->Clips.front());
    }
}

void MusicController::Stop() {
    if (currentSection_) currentSection_->Dispose();
    // Current_ can come from setCurrent and lie outside the section; when it lies inside, this
    // second Dispose returns at once.
    if (Current_) Current_->Dispose();
    currentSection_.reset();
    Current_.reset();
    // The next start must not wait for the booked end of clips that were just disposed.
    baseScheduledTime_ = -1;
}

void MusicController::StopAll() {
    Stop();
    for (auto& section : Queue_)
        section->Dispose();
    Queue_.clear();
}

void MusicController::forgetClips() {
    Current_.reset();
    currentSection_.reset();
    Queue_.clear();
    baseScheduledTime_ = -1;
}

void MusicController::setMasterVolume(float volume) {
    masterVolume_ = volume;
    for (auto& section : Queue_)
        for (auto& clip : section->Clips)
            clip->UpdateVolume();
    if (currentSection_)
        for (auto& clip : currentSection_->Clips)
            clip->UpdateVolume();
    if (Current_) Current_->UpdateVolume();
}

void MusicController::setMute(bool mute) {
    if (auto volume = applyMute(mute_, unmutedVolume_, masterVolume_, mute))
        setMasterVolume(*volume);
}

float MusicController::frameTime() const {
    eng::Component* host = routineHost_.get();
    return host ? host->world().time().deltaTime : 0.0f;
}

void MusicController::FadeVolume(float toVolume, float time, std::function<void()> onComplete) {
    eng::Component* host = routineHost_.get();
    if (!host) {
        eng::Log::warning("[MusicController] No sound manager to run the fade; set at once");
        if (Current_) Current_->setVolume(toVolume);
        if (onComplete) onComplete();
        return;
    }
    host->startRoutine(fadeRoutine(toVolume, time, std::move(onComplete)));
}

void MusicController::FadeIn(float time, std::function<void()> onComplete) {
    if (!Current_) return;
    float target = Current_->Volume();
    // Set before the fade begins, because the routine takes the clip's volume at that time as its
    // starting point.
    Current_->setVolume(0.01f);
    FadeVolume(target, time, std::move(onComplete));
}

void MusicController::ShiftPitch(float toPitch, float time, std::function<void()> onComplete) {
    eng::Component* host = routineHost_.get();
    if (!host) {
        eng::Log::warning("[MusicController] No sound manager to run the pitch shift; set at once");
        if (Current_) Current_->setPitch(toPitch);
        if (onComplete) onComplete();
        return;
    }
    host->startRoutine(pitchRoutine(toPitch, time, std::move(onComplete)));
}

// The channel outlives the manager's object, which owns these routines.
eng::Routine MusicController::fadeRoutine(float toVolume, float time,
                                          std::function<void()> onComplete) {
    if (!Current_) {
        eng::Log::info("Can't fade music volume, nothing is playing.");
        if (onComplete) onComplete();
        co_return;
    }
    const float start = Current_->Volume();
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += frameTime();
        // Linear from the start value: 1 to 0 over 2 seconds gives 0.75 after 0.5 seconds. The
        // last step can overshoot, which the exact set after the loop corrects. A time of 0 skips
        // the loop, so it is never a divisor.
        if (Current_) Current_->setVolume(start + (toVolume - start) * elapsed / time);
        co_await eng::nextFrame();
    }
    if (Current_) Current_->setVolume(toVolume);
    if (onComplete) onComplete();
}

eng::Routine MusicController::pitchRoutine(float toPitch, float time,
                                           std::function<void()> onComplete) {
    if (!Current_) {
        eng::Log::info("Can't fade music patch, nothing is playing.");
        if (onComplete) onComplete();
        co_return;
    }
    const float start = Current_->Pitch();
    // A shift that cannot move (no time, or nothing to scale by) lands at once.
    if (time > 0 && start > 0) {
        const bool down = toPitch < start;
        while (Current_ && (down ? Current_->Pitch() > toPitch : Current_->Pitch() < toPitch)) {
            // The time covers a move by the whole start pitch, so a smaller shift takes less: from
            // 1 to 0.5 with a time of 2, the pitch moves 0.5 per second and arrives after about 1
            // second.
            float step = start * frameTime() / time;
            Current_->setPitch(Current_->Pitch() + (down ? -step : step));
            co_await eng::nextFrame();
        }
    }
    if (Current_) Current_->setPitch(toPitch);
    if (onComplete) onComplete();
}

}  // namespace pw
