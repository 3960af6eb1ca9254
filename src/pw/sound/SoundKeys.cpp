/*
 * Each component polls for key presses in its update and turns them into calls on SoundManager or
 * one of its channels, reading a volume and writing it back one step away. The Up and Down keys
 * are shared, so with several of these components active one press moves the volume of every
 * channel whose component listens for it.
 */
#include "pw/sound/SoundKeys.h"

#include "engine/world.h"
#include "pw/sound/SoundManager.h"

namespace pw {

namespace {

constexpr float kStep = 0.25f;
constexpr float kDelay = 0.25f;

}  // namespace

void KeyForMasterVolume::update() {
    const eng::Input& input = world().input();
    if (input.getKeyDown(eng::Key::Right))
        SoundManager::setMasterVolume(SoundManager::MasterVolume() + kStep);
    if (input.getKeyDown(eng::Key::Left))
        SoundManager::setMasterVolume(SoundManager::MasterVolume() - kStep);
    if (input.getKeyDown(eng::Key::Num0)) SoundManager::setMute(!SoundManager::Mute());
}

void KeyForMusic::update() {
    const eng::Input& input = world().input();
    MusicController& music = SoundManager::musicController();
    if (input.getKeyDown(eng::Key::Up)) music.setMasterVolume(music.MasterVolume() + kStep);
    if (input.getKeyDown(eng::Key::Down)) music.setMasterVolume(music.MasterVolume() - kStep);
}

void KeyForSFX::update() {
    const eng::Input& input = world().input();
    SFXController& sfxChannel = SoundManager::sfxController();
    if (input.getKeyDown(keyCode)) {
        sfxChannel.Play(sfx, nullptr, volume, 1, false, kDelay);
        // Stepped after the play, so the field holds the volume for the next press. At 1.0 the sum
        // is 1.25 and wraps to 0.25; quarters add exactly in floating point.
        volume += kStep;
        if (volume > 1.0f) volume = kStep;
    }
    if (input.getKeyDown(eng::Key::Up))
        sfxChannel.setMasterVolume(sfxChannel.MasterVolume() + kStep);
    if (input.getKeyDown(eng::Key::Down))
        sfxChannel.setMasterVolume(sfxChannel.MasterVolume() - kStep);
}

void KeyToQueueVoice::update() {
    const eng::Input& input = world().input();
    VoiceController& voice = SoundManager::voiceController();
    if (input.getKeyDown(keyCode)) {
        // The null tests stop an unset current from matching an unset slot, so the first press
        // falls through to voice1.
        if (current && current == voice1)
            current = voice2;
        else if (current && current == voice2)
            current = voice3;
        else
            current = voice1;
        voice.Enqueue(current, nullptr, 1, 1, kDelay);
    }
    if (input.getKeyDown(eng::Key::Up)) voice.setMasterVolume(voice.MasterVolume() + kStep);
    if (input.getKeyDown(eng::Key::Down)) voice.setMasterVolume(voice.MasterVolume() - kStep);
}

}  // namespace pw
