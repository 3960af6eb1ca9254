// An effect: starts at once, inside construction, when created with a delay
// of exactly 0; otherwise its delay counts down in game time.
#pragma once

#include "pw/sound/SoundClip.h"

namespace pw {

class SFXClip : public SoundClip {
public:
    SFXClip(eng::GameObject* owner, AudioClipPtr clip, float volume, float pitch, bool loop,
            float delay);

    float InheritedVolume() const override;
};

}  // namespace pw
