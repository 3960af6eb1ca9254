// The heartbeat: while the player is signed in, "ping_server" one second
// after the heartbeat starts and one second after every answer whose
// "alive" is true. A missing or empty answer, alive false, no session or a
// failed call is a lost connection: one network error (the start-up
// screen), and the heartbeat stops.
//
// Its only state is the scheduler's lingering timer under TIMER_KEY. Start
// and Stop may be called from any thread: they post to the action queue
// and the scheduler is touched on the main thread alone. Every session
// hand-out (GameServer::GetSession) starts it anew.
#pragma once

#include <string>

namespace platform {
struct RpcResult;
}

namespace app {

class Heartbeat {
public:
    static constexpr const char* TIMER_KEY = "heartbeat-timer-key";
    static constexpr float TIMER_DURATION = 1.0f;
    static constexpr const char* RPC_FUNCTION = "ping_server";

    static void Start();
    static void Stop();
    // What the timer runs when it is up.
    static void Ping();
    // Empty when the answer says the server is alive; else the failure.
    static std::string ReadReply(const platform::RpcResult& reply);
};

}  // namespace app
