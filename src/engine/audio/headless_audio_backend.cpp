/*
 * Turns each backend call into a record that copies the voice's values at that moment, so the log
 * stays readable after the voice changes or is destroyed. Counting scans what was logged since the
 * last clear().
 */
#include "engine/audio/headless_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_voice.h"

namespace eng {

int HeadlessAudioBackend::count(AudioCall::Kind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [kind](const AudioCall& c) { return c.kind == kind; }));
}

void HeadlessAudioBackend::record(AudioCall::Kind kind, const AudioVoice& voice) {
    calls_.push_back({kind, voice.id(), voice.clip() ? voice.clip()->name : std::string(),
                      voice.volume(), voice.pitch(), voice.loop(), voice.mute(),
                      voice.scheduledStart(), voice.scheduledEnd()});
}

}  // namespace eng
