// What actually makes the sound. AudioVoice tells its backend when it
// starts, stops or changes; the backend reads the rest from the voice.
// The headless backend records the calls; the device backend mixes them.
#pragma once

namespace eng {

class AudioVoice;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // play() or playScheduled(); voice.scheduledStart() tells which.
    virtual void onPlay(const AudioVoice& voice) = 0;
    // stop(), the end of the clip or scheduled end, or the voice going away.
    virtual void onStop(const AudioVoice& voice) = 0;
    // Volume, pitch, loop or mute changed while playing.
    virtual void onChange(const AudioVoice& voice) = 0;
};

}  // namespace eng
