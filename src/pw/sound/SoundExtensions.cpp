/*
 * Both shortcuts do nothing without a manager; otherwise they hand the clip to the shared effects
 * channel with a null source and zero delay.
 */
#include "pw/sound/SoundExtensions.h"

#include "pw/random/Random.h"
#include "pw/sound/SoundManager.h"

namespace pw {

void SoundExtensions::PlayRandomSfxFromArray(const std::vector<AudioClipPtr>& clips, float pitch) {
    if (!SoundManager::channelsReady() || clips.empty()) return;
    // The empty check above matters here: an empty list would make the upper bound -1.
    int index = Random::randomInt(0, static_cast<int>(clips.size()) - 1, Random::kDefaultSession);
    const AudioClipPtr& clip = clips[static_cast<std::size_t>(index)];
    SFXController& sfx = SoundManager::sfxController();
    if (sfx.IsPlaying(clip)) return;
    sfx.Play(clip, nullptr, 1, pitch, false, 0);
}

void SoundExtensions::PlaySoundClip(const AudioClipPtr& clip, float pitch, float volume) {
    if (!SoundManager::channelsReady()) return;
    SoundManager::sfxController().Play(clip, nullptr, volume, pitch, false, 0);
}

}  // namespace pw
