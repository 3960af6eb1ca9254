// One sound on one audio source, on any channel. Output volume is
// fade factor x requested volume x inherited volume (the manager's master
// volume, times the channel's on the channel kinds); nothing clamps it here.
//
// Life cycle: Delayed -> Playing -> Disposed (music clips also pass through
// Stopped). Disposal is final. The clip holds its source weakly: a source
// whose object went away reads as null and the clip just ends.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"

namespace eng {
class GameObject;
}

namespace pw {

using AudioClipPtr = std::shared_ptr<const eng::AudioClip>;

enum class SoundClipState { Delayed = 0, Playing = 1, Disposed = 2, Stopped = 3 };

class SoundClip {
public:
    // Adds its own audio source to `owner` (null owner: a silent clip that
    // ends at its first step after starting).
    SoundClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch, bool loop,
              float delay);
    // Plays on a source the caller owns; pitch and loop stay as they are.
    SoundClip(eng::AudioSource& shared, AudioClipPtr clip, float volume, float delay);
    virtual ~SoundClip() = default;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    virtual float InheritedVolume() const;
    virtual void Play();
    virtual void Dispose();
    // Once a frame from the owning channel, with the frame's game time.
    virtual void Update(float deltaTime);

    void UpdateVolume();
    // The product the source was last given, before the engine's own clamp.
    float OutputVolume() const { return outputVolume_; }

    float Volume() const { return volume_; }  // fade factor
    void setVolume(float volume);
    float Pitch() const;
    void setPitch(float pitch);
    float Delay() const { return delay_; }
    void setDelay(float delay) { delay_ = delay; }

    eng::AudioSource* AudioSource() const { return source_.get(); }
    const AudioClipPtr& audioClip() const { return clip_; }
    SoundClipState state() const { return state_; }
    bool IsDisposed() const { return state_ == SoundClipState::Disposed; }
    bool usingSharedAudioSource() const { return shared_; }
    float initialVolume() const { return initialVolume_; }

    // Run once, in the step that finds the clip ended.
    SoundClip& OnComplete(std::function<void()> onComplete);

protected:
    void complete();

    SoundClipState state_ = SoundClipState::Delayed;

private:
    eng::Ref<eng::AudioSource> source_;
    AudioClipPtr clip_;
    bool shared_ = false;
    std::function<void()> onComplete_;
    float initialVolume_ = 1;
    float volume_ = 1;
    float pitch_ = 1;  // kept for a clip without a source
    float delay_ = 0;
    float outputVolume_ = 0;
};

}  // namespace pw
