// The plain state of one audio source: which clip, how loud, how fast,
// whether it loops, and when it plays on the audio clock. The owner calls
// update(clock) once a frame; that is where a voice notices its start time,
// moves its playback position and finishes.
//
// play() starts from the beginning at the clock time of the next update
// (owners update voices after the game code, so that is the same frame).
// playScheduled(t) starts at clock time t and the voice counts as playing
// from the call on. A voice stops playing at its scheduled end when one is
// set, else (not looping) once clip length / pitch has played; a looping
// voice without an end plays until stop(). Pitch <= 0 holds the position.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clock.h"

namespace eng {

class AudioVoice {
public:
    // The backend, when given, must outlive the voice.
    explicit AudioVoice(AudioBackend* backend = nullptr);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    std::uint64_t id() const { return id_; }  // unique in the process, for backends

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip);  // stops a playing voice

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);  // silences without stopping the clock

    // Without a clip: a warning and nothing plays. Playing again restarts.
    void play();
    void playScheduled(double atTime);
    // Ignored when not playing.
    void setScheduledEndTime(double atTime);
    void stop();

    bool isPlaying() const { return playing_; }
    double time() const { return position_; }  // seconds into the clip
    std::optional<double> scheduledStart() const { return scheduledStart_; }
    std::optional<double> scheduledEnd() const { return scheduledEnd_; }

    void update(const AudioClock& clock);

private:
    void start(std::optional<double> atTime);
    void finish();
    void changed();

    AudioBackend* backend_;
    std::uint64_t id_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;

    bool playing_ = false;
    bool anchored_ = false;  // the start time is known
    double startTime_ = 0;
    double lastTime_ = 0;
    double position_ = 0;
    std::optional<double> scheduledStart_;
    std::optional<double> scheduledEnd_;
};

}  // namespace eng
