// The versus screen, shown for two seconds once a match is set: both names,
// both portraits (the opponent's is the picture the search screen's reel
// landed on), then the move to the gameplay scene (MATCHMAKING_TO_GAMEPLAY).
#pragma once

#include <string>

#include "pw/screens/Screen.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace app {

class ScreenPvpConnectSuccess : public pw::Screen {
public:
    static constexpr const char* TIMER_KEY_GAMEPLAY = "to-gameplay";
    static constexpr float TIMER_DURATION_GAMEPLAY = 2.0f;
    // Read and cleared at the first frame.
    static inline std::string OpponentProfileSprite;

    eng::Label* localPlayerText = nullptr;
    eng::Label* otherPlayerText = nullptr;
    eng::Image* playerPortrait = nullptr;
    eng::Image* otherPortrait = nullptr;

    void start() override;
    void onDestroy() override;
    void GoToGameplay();
    void CancelTimers();
    void PrimeToClose() { CancelTimers(); }

    static void registerType();

private:
    bool gone_ = false;
};

}  // namespace app
