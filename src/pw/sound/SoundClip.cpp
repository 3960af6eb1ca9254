/*
 * Drives one audio source through a small state machine. Update counts down the delay and calls
 * Play, then polls the source each step; once it neither plays nor loops, the completion callback
 * runs and Dispose gives the source up. Volume is a product worked out on request and pushed to
 * the source, so a changed master volume is heard only after UpdateVolume is called.
 */
#include "pw/sound/SoundClip.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"

namespace pw {

SoundClip::SoundClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch,
                     bool loop, float delay)
    : clip_(std::move(clip)), initialVolume_(volume), pitch_(pitch), delay_(delay) {
    if (owner) {
        eng::AudioSource* source = owner->addComponent<eng::AudioSource>();
        source->setPitch(pitch);
        source->setLoop(loop);
        source_ = source;
    }
    // Uses this class's InheritedVolume even for derived clips, whose own part is not constructed
    // yet.
    UpdateVolume();
}

SoundClip::SoundClip(eng::AudioSource& shared, AudioClipPtr clip, float volume, float delay)
    : source_(&shared),
      clip_(std::move(clip)),
      shared_(true),
      initialVolume_(volume),
      pitch_(shared.pitch()),
      delay_(delay) {
    UpdateVolume();
}

float SoundClip::InheritedVolume() const {
    return SoundManager::MasterVolume();
}

void SoundClip::Play() {
    state_ = SoundClipState::Playing;
    eng::AudioSource* source = source_.get();
    if (!source) return;
    source->setClip(clip_);
    // A clip without an asset stays silent and ends at its next step.
    if (clip_) source->play();
}

void SoundClip::Dispose() {
    if (state_ == SoundClipState::Disposed) return;
    state_ = SoundClipState::Disposed;
    eng::AudioSource* source = source_.get();
    if (!source) return;
    source->stop();
    // A shared source belongs to the caller and is only stopped; the clip's own source is
    // destroyed.
    if (!shared_) source->world().destroy(source);
}

void SoundClip::Update(float deltaTime) {
    switch (state_) {
        case SoundClipState::Delayed:
            delay_ -= deltaTime;
            // Time past the due moment is not made up: with 0.05 left, a step of 0.1 starts the
            // clip from its beginning.
            if (delay_ <= 0) Play();
            break;
        case SoundClipState::Playing: {
            eng::AudioSource* source = source_.get();
            // A looping source never counts as ended, so while it lives such a clip lasts until
            // Dispose is called.
            if (source && (source->isPlaying() || source->loop())) break;
            complete();
            Dispose();
            break;
        }
        case SoundClipState::Disposed:
        case SoundClipState::Stopped:
            break;
    }
}

void SoundClip::UpdateVolume() {
    // A fade factor of 0.5, a requested volume of 0.8 and an inherited volume of 0.5 give 0.2.
    outputVolume_ = volume_ * initialVolume_ * InheritedVolume();
    if (eng::AudioSource* source = source_.get()) source->setVolume(outputVolume_);
}

void SoundClip::setVolume(float volume) {
    volume_ = volume;
    UpdateVolume();
}

float SoundClip::Pitch() const {
    eng::AudioSource* source = source_.get();
    return source ? source->pitch() : pitch_;
}

void SoundClip::setPitch(float pitch) {
    pitch_ = pitch;
    if (eng::AudioSource* source = source_.get()) source->setPitch(pitch);
}

SoundClip& SoundClip::OnComplete(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    return *this;
}

void SoundClip::complete() {
    // Moved out first: the callback may set a new one or drop this clip.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

}  // namespace pw
