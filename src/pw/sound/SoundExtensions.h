// Two shortcuts for effects on the manager's own object. Both are silent
// until a sound manager exists.
#pragma once

#include <vector>

#include "pw/sound/SoundClip.h"

namespace pw {

struct SoundExtensions {
    // One variant drawn from the "def" random session; nothing when that
    // variant is already playing.
    static void PlayRandomSfxFromArray(const std::vector<AudioClipPtr>& clips, float pitch = 1);
    static void PlaySoundClip(const AudioClipPtr& clip, float pitch = 1, float volume = 1);
};

}  // namespace pw
