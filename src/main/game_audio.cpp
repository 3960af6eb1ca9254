/*
 * Picks one sound backend at construction, the mixer or the recorder, and shares its clock with
 * the world; pausing affects the mixer alone.
 */
#include "main/game_audio.h"

#include "engine/world.h"

namespace qg {

GameAudio::GameAudio(bool soundDevice) {
    if (soundDevice) mixer_ = std::make_unique<eng::SdlMixerAudio>(clock_);
}

eng::AudioBackend& GameAudio::backend() {
    if (mixer_) return *mixer_;
    return recorder_;
}

void GameAudio::attach(eng::World& world) {
    world.setService(&clock_);
    world.setService(&backend());
}

void GameAudio::setPaused(bool paused) {
    if (mixer_) mixer_->setPaused(paused);
}

void GameAudio::advance(double seconds) {
    // The clock moves first, so the mixer updates against the new time.
    clock_.advance(seconds);
    if (mixer_) mixer_->update();
}

}  // namespace qg
