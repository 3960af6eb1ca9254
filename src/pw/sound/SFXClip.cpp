#include "pw/sound/SFXClip.h"

#include <utility>

#include "pw/sound/SoundManager.h"

namespace pw {

SFXClip::SFXClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch, bool loop,
                 float delay)
    : SoundClip(owner, std::move(clip), volume, pitch, loop, delay) {
    UpdateVolume();  // the base could only see its own inherited volume
    if (delay == 0) Play();
}

float SFXClip::InheritedVolume() const {
    return SoundManager::MasterVolume() * SoundManager::sfxController().MasterVolume();
}

}  // namespace pw
