// One clip of a music loop. It only starts by being scheduled on the audio
// clock, and when it ends it is Stopped rather than disposed, so that the
// loop can schedule it again on its next turn.
#pragma once

#include "pw/sound/SoundClip.h"

namespace pw {

class MusicClip : public SoundClip {
public:
    MusicClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch, bool loop,
              float delay);

    float InheritedVolume() const override;
    void Play() override;  // logs only
    void Update(float deltaTime) override;

    // Starts at `baseTime` on the audio clock and ends ClipDuration later.
    void PlayScheduled(double baseTime);
    double ClipDuration() const;  // seconds; 0 without an asset
    bool IsStopped() const { return state_ == SoundClipState::Stopped; }
    // Audio-clock time of the last schedule; negative before any.
    double scheduledAt() const { return scheduledAt_; }

private:
    double scheduledAt_ = -1;
};

}  // namespace pw
