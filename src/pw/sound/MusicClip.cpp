/*
 * Puts a music clip on the audio clock with an exact start and end time, then polls its source
 * each step and marks the clip Stopped, keeping the source, once it no longer plays.
 */
#include "pw/sound/MusicClip.h"

#include <utility>

#include "engine/log.h"
#include "pw/sound/SoundManager.h"

namespace pw {

MusicClip::MusicClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch,
                     bool loop, float delay)
    : SoundClip(owner, std::move(clip), volume, pitch, loop, delay) {
    // The base constructor's virtual call reaches only SoundClip::InheritedVolume, so the music
    // channel's volume is missing until this second update.
    UpdateVolume();
}

float MusicClip::InheritedVolume() const {
    return SoundManager::MasterVolume() * SoundManager::musicController().MasterVolume();
}

void MusicClip::Play() {
    eng::Log::warning("Use PlayScheduled for music.");
}

void MusicClip::PlayScheduled(double baseTime) {
    state_ = SoundClipState::Playing;
    scheduledAt_ = baseTime;
    eng::AudioSource* source = AudioSource();
    // The state is already Playing here, so a clip without a source ends at its next Update
    // instead of waiting forever.
    if (!source || !audioClip()) return;
    source->setClip(audioClip());
    source->playScheduled(baseTime);
    source->setScheduledEndTime(baseTime + ClipDuration());
}

double MusicClip::ClipDuration() const {
    return audioClip() ? audioClip()->length() : 0.0;
}

void MusicClip::Update(float) {
    if (state_ != SoundClipState::Playing) return;
    eng::AudioSource* source = AudioSource();
    if (source && (source->isPlaying() || source->loop())) return;
    complete();
    state_ = SoundClipState::Stopped;
}

}  // namespace pw
