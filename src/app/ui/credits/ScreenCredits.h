// The credits (CREDITS_OPEN, from the settings screen or the console): who
// made the game and the fonts and libraries it ships with, on a tray that
// slides up from below and leaves the same way. Close and the back key
// dispatch CREDITS_CLOSE; the text itself is the template's.
#pragma once

#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
}

namespace app {

class ScreenCredits : public pw::Screen {
public:
    eng::GameObject* trayGO = nullptr;

    void start() override;
    void Close() override;
    void OnClickClose() override;

    bool closing() const { return closing_; }

    static void registerType();

private:
    bool closing_ = false;
};

}  // namespace app
