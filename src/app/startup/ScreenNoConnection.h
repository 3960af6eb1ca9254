// The no-connection screen: only a Retry, which goes back to the start-up
// screen (NO_CONNECTION_CLOSE).
#pragma once

#include "pw/screens/Screen.h"

namespace app {

class ScreenNoConnection : public pw::Screen {
public:
    void OnClickRetryLogin();

    static void registerType();
};

}  // namespace app
