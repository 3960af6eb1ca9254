/*
 * Ties one voice to the world's services: awake() replaces the silent default voice when a backend
 * exists, lateUpdate() moves it along the clock, and disabling stops it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/world.h"

namespace eng {

void AudioSource::awake() {
    if (auto* backend = world().service<AudioBackend>())
        voice_ = std::make_unique<AudioVoice>(backend);
}

const AudioClock& AudioSource::clock() const {
    if (auto* c = world().service<AudioClock>()) return *c;
    double now = world().time().unscaledTime;
    // Adds only the difference, so repeated calls within a frame leave the fallback clock
    // unchanged.
    if (now > fallback_.now()) fallback_.advance(now - fallback_.now());
    return fallback_;
}

double AudioSource::dspTime() const {
    return clock().now();
}

void AudioSource::lateUpdate() {
    voice_->update(clock());
}

void AudioSource::onDisable() {
    voice_->stop();
}

}  // namespace eng
