// Sound through SDL2_mixer: each playing voice gets a mixer channel. Clips
// play from their file, or from their PCM when they have no file; missing
// files stay silent (with one warning each). Scheduled starts begin on the
// first frame the audio clock reaches them; pitch is not supported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clock.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerAudio : public AudioBackend {
public:
    // Opens the sound device; without one everything stays silent.
    explicit SdlMixerAudio(const AudioClock& clock);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool available() const { return open_; }

    void onPlay(const AudioVoice& voice) override;
    void onStop(const AudioVoice& voice) override;
    void onChange(const AudioVoice& voice) override;

    // Once a frame, after the clock moved: starts voices whose time has come.
    void update();
    // Holds every sounding channel (the application went to the background) or lets them go on.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Whether the voice's sound is on a mixer channel right now.
    bool sounding(std::uint64_t voiceId) const;

private:
    bool paused_ = false;
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // -1: waiting for its start time
        double startAt = 0;
        int volume = 0;
        bool loop = false;
    };
    struct PcmChunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> buffer;  // the chunk points into it
    };
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    Mix_Chunk* pcmChunk(const std::shared_ptr<const AudioClip>& clip);
    bool start(std::uint64_t id, Voice& v);  // false: no free channel
    static int mixerVolume(const AudioVoice& voice);

    const AudioClock& clock_;
    bool open_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    std::uint16_t format_ = 0;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<std::uint64_t> owners_;                  // voice id per mixer channel
    std::unordered_map<std::string, Mix_Chunk*> files_;  // null: missing or unreadable
    std::unordered_map<const AudioClip*, std::unique_ptr<PcmChunk>> pcm_;
};

}  // namespace eng
