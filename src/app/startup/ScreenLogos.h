// The first screen of every run: applies the stored music mute, queues the
// intro music and, when its logo animation ends, raises INIT_OPEN.
#pragma once

#include <string>
#include <vector>

#include "pw/screens/Screen.h"
#include "pw/sound/SoundClip.h"

namespace app {

class LogoAnimation;

class ScreenLogos : public pw::Screen {
public:
    // The intro music; the template names clips of the screen's package
    // (else of the built-in "Audio/" resources).
    std::vector<pw::AudioClipPtr> introMusicClips;
    LogoAnimation* logoAnimation = nullptr;

    void start() override;
    void OnLogoAnimComplete();

    static void registerType();
};

}  // namespace app
