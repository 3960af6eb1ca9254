// A scene object's audio source: one voice, driven on the world's audio
// clock (the eng::AudioClock service) and heard through the eng::AudioBackend
// service. Without those services (plain tests) it keeps time by the
// world's unscaled clock and plays silently.
#pragma once

#include <memory>

#include "engine/audio/audio_clock.h"
#include "engine/audio/audio_voice.h"
#include "engine/component.h"

namespace eng {

class AudioSource : public Component {
public:
    // After the game's own late steps, so a clip started this frame is seen.
    static constexpr int kExecutionOrder = 1000;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

    const std::shared_ptr<const AudioClip>& clip() const { return voice_->clip(); }
    void setClip(std::shared_ptr<const AudioClip> clip) { voice_->setClip(std::move(clip)); }
    float volume() const { return voice_->volume(); }
    void setVolume(float v) { voice_->setVolume(v); }
    float pitch() const { return voice_->pitch(); }
    void setPitch(float p) { voice_->setPitch(p); }
    bool loop() const { return voice_->loop(); }
    void setLoop(bool l) { voice_->setLoop(l); }
    bool mute() const { return voice_->mute(); }
    void setMute(bool m) { voice_->setMute(m); }

    void play() { voice_->play(); }
    void playScheduled(double dspTime) { voice_->playScheduled(dspTime); }
    void setScheduledEndTime(double dspTime) { voice_->setScheduledEndTime(dspTime); }
    void stop() { voice_->stop(); }
    bool isPlaying() const { return voice_->isPlaying(); }
    double time() const { return voice_->time(); }

    // The audio clock in seconds ("dsp time") that scheduled starts use.
    double dspTime() const;
    AudioVoice& voice() { return *voice_; }

private:
    const AudioClock& clock() const;

    std::unique_ptr<AudioVoice> voice_ = std::make_unique<AudioVoice>();
    mutable AudioClock fallback_;
};

}  // namespace eng
