// Backend without a sound device: keeps a log of what the voices asked
// for, for tests and the headless run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

struct AudioCall {
    enum class Kind { Play, Stop, Change };
    Kind kind;
    std::uint64_t voice;
    std::string clip;  // clip name; empty without a clip
    float volume;
    float pitch;
    bool loop;
    bool mute;
    std::optional<double> scheduledStart;
    std::optional<double> scheduledEnd;
};

class HeadlessAudioBackend : public AudioBackend {
public:
    void onPlay(const AudioVoice& voice) override { record(AudioCall::Kind::Play, voice); }
    void onStop(const AudioVoice& voice) override { record(AudioCall::Kind::Stop, voice); }
    void onChange(const AudioVoice& voice) override { record(AudioCall::Kind::Change, voice); }

    const std::vector<AudioCall>& calls() const { return calls_; }
    int count(AudioCall::Kind kind) const;
    void clear() { calls_.clear(); }

private:
    void record(AudioCall::Kind kind, const AudioVoice& voice);
    std::vector<AudioCall> calls_;
};

}  // namespace eng
