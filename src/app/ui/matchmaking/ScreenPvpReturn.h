// The two plain screens between the search and the hub: the failed search
// (MATCHMAKING_ERROR) and the dropped match (MATCH_DISCONNECT). Their one
// action, the back control, returns to the main hub.
#pragma once

#include "pw/screens/Screen.h"

namespace app {

class ScreenPvpConnectFail : public pw::Screen {
public:
    void OnClickBack();
    void OnClickClose() override { OnClickBack(); }
    static void registerType();

private:
    bool left_ = false;
};

class ScreenPvpDisconnect : public pw::Screen {
public:
    void OnClickBack();
    void OnClickClose() override { OnClickBack(); }
    static void registerType();

private:
    bool left_ = false;
};

}  // namespace app
