// What the match hub needs of the realtime socket: its match events in, the
// match messages out, leaving the match, stopping the search and closing.
// The socket wrapper implements it; tests put a loopback relay in its place.
//
// Event callbacks come on the socket's thread; the hub posts its work to
// the main thread. Sends are not awaited: a failed send is the wrapper's
// network error, never reported back here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gameserver/RealtimeSocket.h"

namespace app {

class MatchTransport {
public:
    struct Events {
        std::function<void(const platform::MatchState&)> matchState;
        std::function<void(const platform::MatchPresenceEvent&)> matchPresence;
        std::function<void()> disconnected;
    };

    virtual ~MatchTransport() = default;
    // Replaces the listeners (one hub); empty Events detach it.
    virtual void setMatchEvents(Events events) = 0;
    virtual void sendMatchState(const std::string& matchId, std::int64_t opCode,
                                const std::string& data) = 0;
    // `done` runs once, on any thread; failures are swallowed.
    virtual void leaveMatch(const std::string& matchId, std::function<void()> done) = 0;
    // The matchmaker's stop; `done` as above.
    virtual void stopMatchmaking(std::function<void()> done) = 0;
    // Closes the socket, not awaited.
    virtual void disconnect() = 0;
};

}  // namespace app
