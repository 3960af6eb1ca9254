// The in-match menu (GAMEPLAY_MENU_OPEN): resume, help, quit and the sound
// switch, on the shared prompt tray. Resume (and the back key) closes it,
// quit asks for the quit confirmation over it, help opens the help panel
// over it, the sound button flips the game's mute and shows which is on.
#pragma once

#include <string>

#include "app/ui/MessagePrompt.h"

namespace eng {
class Image;
}

namespace app {

class ScreenGameplayMenu : public MessagePrompt {
public:
    eng::Image* soundToggleButton = nullptr;  // the picture on the sound button
    std::string soundOnSprite = "icons/icon_sound_on";
    std::string soundOffSprite = "icons/icon_sound_off";

    void start() override;
    void OnClickClose() override { onButtonResumeClick(); }

    void onButtonResumeClick();
    void onButtonExitClick();
    void onButtonSoundToggleClick();
    void onButtonHelpClick();

    static void registerType();

private:
    void showSound();
};

}  // namespace app
