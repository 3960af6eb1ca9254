// The least the application shell needs of the matchmaking screen: the two
// players it prepares for the next match (the tutorial match too). The
// screen and its search replace this.
#pragma once

#include "app/match/Player.h"
#include "pw/screens/Screen.h"

namespace app {

class ScreenPvpMatchmaking : public pw::Screen {
public:
    static inline PlayerPtr LocalPlayer;
    static inline PlayerPtr OtherPlayer;
};

}  // namespace app
