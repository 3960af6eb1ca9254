// The rejoin screen (REJOIN_MATCH_OPEN): the start-up screen found the hub
// still holding an interrupted match. It shows "rejoinmatch_message" and
// joins that match again (NetworkHub::rejoinMatch); the hub asks the other
// phone for the snapshot and the reconnect flow closes this screen.
//
// Against the computer (AppState::ReconnectUsingAI) it raises the reconnect
// flow after 5 s without asking the server. Otherwise a 15 s time-out is
// armed: a phone whose opponent never answers is not left waiting here.
// With a snapshot received it resumes against the computer; without one
// there is nothing to rebuild, so it leaves the match for the main hub. A
// failed join (the hub lets go of the match) goes to the main hub too.
#pragma once

#include "app/ui/MessagePrompt.h"

namespace app {

class ScreenRejoinMatch : public MessagePrompt {
public:
    static constexpr const char* TIMER_KEY_REMATCH_TIMEOUT = "timer-key-rematch-timeout";
    static constexpr float REMATCH_TIMEOUT = 15.0f;
    static constexpr float kComputerDelay = 5.0f;
    static constexpr const char* kMessageKey = "rejoinmatch_message";

    void start() override;
    void update() override;
    void onDestroy() override;
    void Close() override;
    // The time-out has run out.
    void OnRejoinTimeout();
    // The back key does nothing: the screen leaves by itself.
    void OnClickClose() override {}

    static void registerType();

private:
    void toMainHub();
    bool waiting_ = false;
    bool done_ = false;
};

}  // namespace app
