// The game server's realtime socket: matchmaking, relayed matches and their
// presences. Made by GameServerClient::createSocket, connected with a
// session.
//
// Threads: the socket runs on a thread of its own. Its notifications
// (connected, disconnected, error, matchmaker matched, match state, match
// presence) and the answers of its operations come on that thread, never
// inside the call; listeners must not touch game state there and post
// their work to the main thread. Listeners are set before connect.
// Every operation answers once; a socket that is not connected answers
// with an error at once (still off the caller's stack).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gameserver/GameServerClient.h"

namespace platform {

struct UserPresence {
    std::string userId;
    std::string sessionId;
    std::string username;
};

struct MatchmakerUser {
    UserPresence presence;
    std::map<std::string, std::string> stringProperties;
    std::map<std::string, double> numericProperties;
};

struct MatchmakerMatched {
    std::string ticket;
    std::string matchId;  // one of the two is set
    std::string token;
    std::vector<MatchmakerUser> users;
    MatchmakerUser self;
};

struct MatchState {
    std::string matchId;
    std::int64_t opCode = 0;
    std::string data;  // the bytes as sent
    UserPresence sender;
};

struct MatchPresenceEvent {
    std::string matchId;
    std::vector<UserPresence> joins;
    std::vector<UserPresence> leaves;
};

struct Match {
    std::string matchId;
    bool authoritative = false;
    std::string label;
    int size = 0;
    std::vector<UserPresence> presences;
    UserPresence self;
};

struct SocketError {
    int code = 0;  // the server's error code; -1 for a transport failure
    std::string message;
};

struct MatchmakerRequest {
    std::string query;
    int minCount = 2;
    int maxCount = 2;
    std::map<std::string, std::string> stringProperties;
    std::map<std::string, double> numericProperties;
};

struct SocketListener {
    std::function<void()> connected;
    std::function<void()> disconnected;
    std::function<void(const SocketError&)> error;
    std::function<void(const MatchmakerMatched&)> matchmakerMatched;
    std::function<void(const MatchState&)> matchState;
    std::function<void(const MatchPresenceEvent&)> matchPresence;
};

class RealtimeSocket {
public:
    // Answers: an error is set exactly when the operation failed.
    using Done = std::function<void(std::optional<SocketError>)>;
    using TicketDone =
        std::function<void(std::optional<std::string> ticket, std::optional<SocketError>)>;
    using MatchDone = std::function<void(std::optional<Match>, std::optional<SocketError>)>;

    virtual ~RealtimeSocket() = default;

    virtual void setListener(SocketListener listener) = 0;
    virtual void connect(const GameSession& session, bool appearOnline, int timeoutMs,
                         Done done) = 0;
    // Closes the connection; the disconnected notification follows when
    // `notify` is set. Closing a closed socket answers at once.
    virtual void close(bool notify, Done done) = 0;
    virtual bool isConnected() const = 0;

    virtual void addMatchmaker(const MatchmakerRequest& request, TicketDone done) = 0;
    virtual void removeMatchmaker(const std::string& ticket, Done done) = 0;
    virtual void joinMatchByToken(const std::string& token, MatchDone done) = 0;
    virtual void joinMatch(const std::string& matchId, MatchDone done) = 0;
    virtual void leaveMatch(const std::string& matchId, Done done) = 0;
    // To every other member of the match.
    virtual void sendMatchState(const std::string& matchId, std::int64_t opCode,
                                const std::string& data, Done done) = 0;
};

}  // namespace platform
