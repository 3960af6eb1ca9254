/*
 * Voice clips follow both the global volume and the voice channel's volume.
 */
#include "pw/sound/VoiceClip.h"

#include <utility>

#include "pw/sound/SoundManager.h"

namespace pw {

VoiceClip::VoiceClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch,
                     float delay)
    : SoundClip(owner, std::move(clip), volume, pitch, false, delay) {
    // Applied before Play, so an immediate start already has its proper level.
    UpdateVolume();
    if (delay == 0) Play();
}

float VoiceClip::InheritedVolume() const {
    return SoundManager::MasterVolume() * SoundManager::voiceController().MasterVolume();
}

}  // namespace pw
