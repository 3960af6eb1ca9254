// The game server's accounts and sessions held in memory. One account per
// (method, credential), made on its first log-in; each log-in hands out a
// new session token. Answers come through the world's frame loop, in a
// later frame (after `latencyFrames`), or at once without a world.
//
// Tests steer it:
//   failCalls("authenticate", message)  the server refuses with that message
//   setUnreachable(true)                nothing answers; the request times out
//                                       after the client's request time-out
//                                       (3 s of unscaled time) with "timed out"
//   expireSessions()                    every token handed out so far expires
//   setRpcReply(id, payload)            the reply of a remote procedure
// An empty credential is refused ("invalid credential"); with `create` off
// an unknown account is refused ("account not found"), and a new account
// that asks for a user name another one has ("Username is already in use."). The procedures
// "ping_server" ({"alive":true}) and "fetch_messages" ("[]") answer by
// default; any other id is refused ("function not found"). Its sockets
// have no server behind them: they fail to connect ("no realtime server").
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/CallRecorder.h"
#include "platform/gameserver/GameServerClient.h"

namespace eng {
class World;
}

namespace platform {

class InProcessGameServer : public GameServerClient, public CallRecorder {
public:
    static constexpr double kRequestTimeout = 3.0;
    static constexpr const char* kTimedOut = "timed out";

    InProcessGameServer() : CallRecorder("gameServer") {}

    // The world that carries the answers; null answers inside the call.
    void setWorld(eng::World* world) { world_ = world; }
    void setLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
    void setUnreachable(bool unreachable) { unreachable_ = unreachable; }
    void expireSessions();
    // Told of every session handed out (the in-process storage signs in with it).
    void setSessionListener(std::function<void(const GameSession&)> listener) {
        listener_ = std::move(listener);
    }

    void authenticate(const AuthRequest& request, AuthDone done) override;
    std::optional<GameSession> restoreSession(const std::string& token) const override;
    void link(const GameSession& session, const AuthRequest& identity, Done done) override;
    void unlink(const GameSession& session, const AuthRequest& identity, Done done) override;
    void deleteAccount(const GameSession& session, Done done) override;
    void updateDisplayName(const GameSession& session, const std::string& displayName,
                           Done done) override;
    void rpc(const GameSession& session, const std::string& id, const std::string& payload,
             RpcDone done) override;
    void listFriends(const GameSession& session, UsersDone done) override;
    void getUsers(const GameSession& session, const std::vector<std::string>& ids,
                  UsersDone done) override;
    std::unique_ptr<RealtimeSocket> createSocket(int reconnectCount) override;

    void setRpcReply(const std::string& id, std::string payload) {
        state_->rpcReplies[id] = std::move(payload);
    }
    // The display name last set for the user ("" when none).
    std::string displayName(const std::string& userId) const;

    std::size_t accountCount() const { return state_->accounts.size(); }

private:
    struct Account {
        std::string userId;
        std::string username;
        std::string displayName;
    };
    struct State {
        std::map<std::string, Account> accounts;      // by "method:credential"
        std::map<std::string, GameSession> sessions;  // live tokens
        int nextUser = 1;
        int nextToken = 1;
        std::map<std::string, std::string> rpcReplies{{"ping_server", "{\"alive\":true}"},
                                                      {"fetch_messages", "[]"}};
    };

    AuthResult logIn(const AuthRequest& request);
    // The recorded call's refusal, the session's or the identity's; none when fine.
    std::optional<std::string> check(const std::string& call, const GameSession& session,
                                     const AuthRequest* identity);

    eng::World* world_ = nullptr;
    int latencyFrames_ = 0;
    bool unreachable_ = false;
    std::function<void(const GameSession&)> listener_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
