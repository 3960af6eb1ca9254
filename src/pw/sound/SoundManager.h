// The least the application shell needs of the sound manager: its music
// channel. The manager with its effects and voice channels replaces this.
#pragma once

#include "pw/sound/MusicController.h"

namespace pw {

class SoundManager {
public:
    static MusicController& musicController() {
        static MusicController channel;
        return channel;
    }
    static void resetForTests() { musicController() = MusicController(); }
};

}  // namespace pw
