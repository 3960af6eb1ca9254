// The least the application shell needs of the single-player intro: the
// local player and the move limit it prepares for the level, which flow it
// raises when it ends (TransitionFromGameplay: the next city's level from a
// match, else a level from the menu) and the event it raises when its exit
// animation ends. The screen and its animations replace this.
#pragma once

#include "app/match/Player.h"
#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace app {

class ScreenSinglePlayerTransition : public pw::Screen {
public:
    static constexpr int kDefaultMoveLimit = 30;
    static inline PlayerPtr LocalPlayer;
    static inline int MoveLimit = kDefaultMoveLimit;
    static inline bool TransitionFromGameplay = false;
    // Cleared when the screen is destroyed.
    static inline eng::Event<> OnSinglePlayerTransitionOut;

    void onDestroy() override {
        OnSinglePlayerTransitionOut.clear();
        pw::Screen::onDestroy();
    }
};

}  // namespace app
