// A spoken line: like an effect, it starts inside construction when its
// delay is exactly 0.
#pragma once

#include "pw/sound/SoundClip.h"

namespace pw {

class VoiceClip : public SoundClip {
public:
    VoiceClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch, float delay);

    float InheritedVolume() const override;
};

}  // namespace pw
