// Keyboard test controls for the sound channels, for trying volumes and
// sounds by hand. Volumes move by exactly 0.25 a press and are not clamped.
#pragma once

#include "engine/component.h"
#include "engine/input.h"
#include "pw/sound/SoundClip.h"

namespace pw {

// Right / left arrow: manager volume up / down; 0: toggle the manager's mute.
class KeyForMasterVolume : public eng::Component {
public:
    void update() override;
};

// Up / down arrow: music channel volume.
class KeyForMusic : public eng::Component {
public:
    void update() override;
};

// Its key plays `sfx` at `volume` after 0.25 s, then steps the volume
// 0.25, 0.5, 0.75, 1.0 and round again; up / down arrow: effects channel volume.
class KeyForSFX : public eng::Component {
public:
    void update() override;

    AudioClipPtr sfx;
    eng::Key keyCode = eng::Key::Unknown;
    float volume = 0.25f;
};

// Its key enqueues the next of voice1, voice2, voice3 (in a ring) after
// 0.25 s; up / down arrow: voice channel volume.
class KeyToQueueVoice : public eng::Component {
public:
    void update() override;

    AudioClipPtr voice1;
    AudioClipPtr voice2;
    AudioClipPtr voice3;
    AudioClipPtr current;
    eng::Key keyCode = eng::Key::Unknown;
};

}  // namespace pw
