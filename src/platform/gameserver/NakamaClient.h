// The game server's client over the network: the server's v2 HTTP JSON API
// (log-ins with the server key as the Basic user, then the session's bearer
// token) and its realtime socket (NakamaSocket). It talks to our own
// quilogrubble-server on loopback as well as to a Nakama server.
//
// Requests run on one network thread of the client's; every answer is
// handed to `post` (the main thread's inbox in the game), which must not
// run it inside the call. Every request has the options' time-out; no
// answer in time is the error "timed out", a refused connection
// "unreachable: ...", an HTTP error the server's message, a reply that
// cannot be read "bad reply: ...". A secret (credential, token, key) never
// goes into a log line.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/gameserver/GameServerClient.h"
#include "platform/gameserver/Leaderboards.h"

namespace platform {

class BeastHttp;
class IoThread;
struct HttpCall;
struct HttpReply;

struct GameServerOptions {
    std::string serverKey;
    std::string host = "127.0.0.1";
    int port = 7350;
    std::chrono::milliseconds requestTimeout{3000};
};

class NakamaClient : public GameServerClient, public LeaderboardClient {
public:
    using Post = std::function<void(std::function<void()>)>;

    // Without `post` the answers run on the network thread.
    explicit NakamaClient(GameServerOptions options, Post post = {});
    ~NakamaClient() override;

    const GameServerOptions& options() const { return options_; }
    // Told (through `post`) of every session a log-in hands out.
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

    void writeLeaderboardRecord(const GameSession& session, const std::string& boardId,
                                std::int64_t score, std::int64_t subscore,
                                const std::optional<std::string>& metadata,
                                WriteDone done) override;
    void listLeaderboardRecords(const GameSession& session, const std::string& boardId,
                                const std::vector<std::string>& ownerIds, int limit,
                                ListDone done) override;

    // One API request with the session's bearer token; the reply (already
    // checked for a transport or HTTP error) comes through `post`.
    using ApiDone = std::function<void(std::optional<std::string> error, std::string body)>;
    void call(const std::string& method, const std::string& target, const std::string& body,
              const GameSession& session, ApiDone done);

private:
    void send(HttpCall call, ApiDone done);

    GameServerOptions options_;
    Post post_;
    std::function<void(const GameSession&)> listener_;
    std::unique_ptr<IoThread> io_;
    std::unique_ptr<BeastHttp> http_;
};

// Why an HTTP reply is an error (the server's message when it gives one);
// none for a 2xx reply.
std::optional<std::string> httpError(const HttpReply& reply);

}  // namespace platform
