// The least the application shell needs of the single-player intro: the
// local player and the move limit it prepares for the level. The screen and
// its animations replace this.
#pragma once

#include "app/match/Player.h"
#include "pw/screens/Screen.h"

namespace app {

class ScreenSinglePlayerTransition : public pw::Screen {
public:
    static constexpr int kDefaultMoveLimit = 30;
    static inline PlayerPtr LocalPlayer;
    static inline int MoveLimit = kDefaultMoveLimit;
};

}  // namespace app
