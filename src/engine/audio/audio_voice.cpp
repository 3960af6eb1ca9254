/*
 * Plays one clip as a small state machine driven by clock time. Both ways of playing go through
 * start(), update() moves the position, and every end while the voice lives goes through finish().
 * Backend calls come after the fields are set, because the backend reads the new state from the
 * voice itself.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace eng {

namespace {

std::atomic<std::uint64_t> nextVoiceId{1};

// Clock steps are sums of frame times; the end is reached within this.
constexpr double kEndTolerance = 1e-9;

}  // namespace

AudioVoice::AudioVoice(AudioBackend* backend) : backend_(backend), id_(nextVoiceId++) {}

AudioVoice::~AudioVoice() {
    if (playing_ && backend_) backend_->onStop(*this);
}

void AudioVoice::setClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping comes first so that onStop() still sees the old clip.
    stop();
    clip_ = std::move(clip);
}

void AudioVoice::setVolume(float volume) {
    // NaN is caught separately because std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    changed();
}

void AudioVoice::setPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
    changed();
}

void AudioVoice::setLoop(bool loop) {
    loop_ = loop;
    changed();
}

void AudioVoice::setMute(bool mute) {
    mute_ = mute;
    changed();
}

void AudioVoice::play() {
    start(std::nullopt);
}

void AudioVoice::playScheduled(double atTime) {
    if (!std::isfinite(atTime)) {
        Log::warning("[AudioVoice] Ignoring a schedule at a non-finite time");
        return;
    }
    start(atTime);
}

void AudioVoice::start(std::optional<double> atTime) {
    if (!clip_) {
        Log::warning("[AudioVoice] Cannot play: no clip");
        return;
    }
    playing_ = true;
    // A plain play() has no clock at hand, so the first update() fills in the start time.
    anchored_ = atTime.has_value();
    startTime_ = lastTime_ = atTime.value_or(0.0);
    position_ = 0;
    scheduledStart_ = atTime;
    scheduledEnd_.reset();
    if (backend_) backend_->onPlay(*this);
}

void AudioVoice::setScheduledEndTime(double atTime) {
    if (!playing_ || std::isnan(atTime)) return;
    scheduledEnd_ = atTime;
    changed();
}

void AudioVoice::stop() {
    if (playing_) finish();
}

void AudioVoice::finish() {
    playing_ = false;
    anchored_ = false;
    position_ = 0;
    scheduledStart_.reset();
    scheduledEnd_.reset();
    if (backend_) backend_->onStop(*this);
}

void AudioVoice::changed() {
    if (playing_ && backend_) backend_->onChange(*this);
}

void AudioVoice::update(const AudioClock& clock) {
    if (!playing_) return;
    double now = clock.now();
    if (!anchored_) {
        anchored_ = true;
        startTime_ = lastTime_ = now;
    }
    // Time before the start plays nothing; pitch scales the rest.
    double from = std::max(lastTime_, startTime_);
    // With a start at 10.0, pitch 2 and updates at 9.9 and 10.1, the first adds nothing and the
    // second adds 0.2. A start already in the past makes up the missed time in one step.
    if (now > from && pitch_ > 0) position_ += (now - from) * pitch_;
    lastTime_ = std::max(lastTime_, now);

    double length = clip_->length();
    // Tested before the loop case, so a scheduled end also stops a looping voice.
    if (scheduledEnd_ && now + kEndTolerance >= *scheduledEnd_) {
        finish();
    } else if (!loop_ && position_ + kEndTolerance >= length) {
        finish();
    } else if (loop_ && length > 0) {
        // The remainder copes with steps longer than the clip: 5.5 in a 2 second clip becomes 1.5.
        position_ = std::fmod(position_, length);
    }
}

}  // namespace eng
