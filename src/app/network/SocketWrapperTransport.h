// The match hub's transport over the game's realtime socket: the socket
// wrapper's match events in (on the socket's thread, as the hub expects),
// match messages, leaving and closing out, and the matchmaker's stop.
#pragma once

#include <cstdint>

#include "app/network/MatchTransport.h"
#include "engine/subscriptions.h"

namespace app {

class SocketWrapper;
class Matchmaker;

class SocketWrapperTransport : public MatchTransport {
public:
    SocketWrapperTransport(SocketWrapper& socket, Matchmaker& matchmaker)
        : socket_(socket), matchmaker_(matchmaker) {}
    ~SocketWrapperTransport() override;

    void setMatchEvents(Events events) override;
    void sendMatchState(const std::string& matchId, std::int64_t opCode,
                        const std::string& data) override;
    void leaveMatch(const std::string& matchId, std::function<void()> done) override;
    void stopMatchmaking(std::function<void()> done) override;
    void disconnect() override;

private:
    SocketWrapper& socket_;
    Matchmaker& matchmaker_;
    eng::Subscriptions matchEvents_;  // the socket's, handed to the match's handlers
};

}  // namespace app
