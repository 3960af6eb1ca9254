// The help panel over a match (HELP_OPEN, from the in-match menu): how a
// match is played, in a few lines with the board's own pictures. Resume
// (and the back key) closes it.
#pragma once

#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenHelp : public MessagePrompt {
public:
    void start() override { showMessage(std::string()); }
    void OnClickClose() override { onButtonHelpResume(); }
    void onButtonHelpResume();

    static void registerType();
};

}  // namespace app
