// The in-process server's socket: there is no realtime server in the
// process, so connecting fails ("no realtime server") and every operation
// answers "not connected". Answers come in the next frame of the world it
// is given (at once without one), as a real socket answers off the
// caller's stack.
#pragma once

#include "platform/gameserver/RealtimeSocket.h"

namespace eng {
class World;
}

namespace platform {

class InProcessSocket : public RealtimeSocket {
public:
    static constexpr const char* kNoServer = "no realtime server";
    static constexpr const char* kNotConnected = "not connected";

    explicit InProcessSocket(eng::World* world) : world_(world) {}

    void setListener(SocketListener listener) override { listener_ = std::move(listener); }
    void connect(const GameSession& session, bool appearOnline, int timeoutMs, Done done) override;
    void close(bool notify, Done done) override;
    bool isConnected() const override { return false; }

    void addMatchmaker(const MatchmakerRequest& request, TicketDone done) override;
    void removeMatchmaker(const std::string& ticket, Done done) override;
    void joinMatchByToken(const std::string& token, MatchDone done) override;
    void joinMatch(const std::string& matchId, MatchDone done) override;
    void leaveMatch(const std::string& matchId, Done done) override;
    void sendMatchState(const std::string& matchId, std::int64_t opCode, const std::string& data,
                        Done done) override;

private:
    void fail(Done done, const char* message);

    eng::World* world_;
    SocketListener listener_;
};

}  // namespace platform
