// The audio clock and the sound backend for a run: the mixer with a
// window, a recorder without one. Game code finds both as world services
// (eng::AudioClock, eng::AudioBackend).
#pragma once

#include <memory>

#include "engine/audio/audio_clock.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/backend/sdl_audio.h"

namespace eng {
class World;
}

namespace qg {

class GameAudio {
public:
    explicit GameAudio(bool soundDevice);
    void attach(eng::World& world);
    // Once a frame with the unscaled frame time.
    void advance(double seconds);
    eng::AudioBackend& backend();
    // The application went to the background (or came back): sound holds meanwhile.
    void setPaused(bool paused);

private:
    eng::AudioClock clock_;
    std::unique_ptr<eng::SdlMixerAudio> mixer_;
    eng::HeadlessAudioBackend recorder_;
};

}  // namespace qg
