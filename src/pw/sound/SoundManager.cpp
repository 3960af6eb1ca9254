/*
 * The three channels sit in one shared holder and are built on first request, so settings can
 * reach them before a manager exists. The manager in charge lends them its object in awake and
 * steps them in update; another instance returns early from both.
 */
#include "pw/sound/SoundManager.h"

#include <memory>

#include "engine/world.h"
#include "pw/sound/MuteRule.h"

namespace pw {

namespace {

struct Channels {
    std::unique_ptr<SFXController> sfx;
    std::unique_ptr<MusicController> music;
    std::unique_ptr<VoiceController> voice;
};

Channels& channels() {
    // Built on the first call, so early use does not depend on the order of static initialisation.
    static Channels c;
    return c;
}

}  // namespace

SFXController& SoundManager::sfxController() {
    auto& c = channels();
    if (!c.sfx) c.sfx = std::make_unique<SFXController>();
    return *c.sfx;
}

MusicController& SoundManager::musicController() {
    auto& c = channels();
    if (!c.music) c.music = std::make_unique<MusicController>();
    return *c.music;
}

VoiceController& SoundManager::voiceController() {
    auto& c = channels();
    if (!c.voice) c.voice = std::make_unique<VoiceController>();
    return *c.voice;
}

void SoundManager::awake() {
    if (!claimInstance()) return;
    sfxController().setDefaultSource(&gameObject());
    musicController().attach(&gameObject(), this);
    voiceController().setDefaultSource(&gameObject());
}

void SoundManager::update() {
    if (!isInstance()) return;
    float dt = world().time().deltaTime;
    sfxController().Update(dt);
    musicController().Update();
    voiceController().Update(dt);
}

SoundManager::~SoundManager() {
    if (!isInstance()) return;
    // The world is going: its sources go with it, so the clips are dropped unstopped.
    auto& c = channels();
    // Tested directly, because the accessors would create a channel just to clear it.
    if (c.sfx) c.sfx->forgetClips();
    if (c.music) c.music->forgetClips();
    if (c.voice) c.voice->forgetClips();
}

void SoundManager::setMasterVolume(float volume) {
    masterVolume_ = volume;
    // Setting a channel to its own volume makes it refresh its clips, so masterVolume_ has to be
    // stored first. With 0.5 here and 0.5 on the voice channel, a voice clip inherits 0.25.
    sfxController().setMasterVolume(sfxController().MasterVolume());
    musicController().setMasterVolume(musicController().MasterVolume());
    voiceController().setMasterVolume(voiceController().MasterVolume());
}

void SoundManager::setMute(bool mute) {
    if (auto volume = applyMute(mute_, unmutedVolume_, masterVolume_, mute))
        setMasterVolume(*volume);
}

void SoundManager::resetForTests() {
    if (SoundManager* live = Instance()) live->stopAllRoutines();
    auto& c = channels();
    c = Channels{};
    masterVolume_ = 1.0f;
    mute_ = false;
    unmutedVolume_ = 1.0f;
    // The new channels have no default source until awake attaches the live object again.
    if (SoundManager* live = Instance()) live->awake();
}

}  // namespace pw
