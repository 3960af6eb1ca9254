// The realtime game server's client: log-in by device id, Facebook access
// token or Play Games id token (the account is made when missing), the
// rebuild of a held session from its token, links of outside identities,
// the display name, remote procedure calls, friends and users, and the
// realtime socket it makes. Storage lives in platform/storage and the
// leaderboards in Leaderboards.h.
//
// Every call answers once, on the main thread, with its result or an error
// (refused, unreachable, timed out). Sockets notify on their own thread
// (RealtimeSocket.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RealtimeSocket;

struct GameSession {
    std::string token;
    std::string userId;
    std::string username;
    std::int64_t expiresAt = 0;  // seconds since 1970; 0 when the token does not say

    bool expiredAt(std::int64_t nowSeconds) const {
        return expiresAt != 0 && nowSeconds >= expiresAt;
    }
};

enum class AuthMethod { Device, Facebook, Google };

struct AuthRequest {
    AuthMethod method = AuthMethod::Device;
    std::string credential;      // device id, access token or id token
    std::string username;        // wished for a new account; may be empty
    bool create = true;          // make the account when it does not exist
    bool importFriends = false;  // Facebook only: add the player's Facebook friends
};

struct AuthResult {
    bool ok = false;
    std::string error;  // set when !ok
    GameSession session;
};

struct CallResult {
    bool ok = false;
    std::string error;  // set when !ok
};

struct RpcResult {
    bool ok = false;
    std::string error;    // set when !ok
    std::string payload;  // the reply's text
};

struct UserInfo {
    std::string id;
    std::string username;
    std::string displayName;
    std::string facebookId;
};

struct UsersResult {
    bool ok = false;
    std::string error;  // set when !ok
    std::vector<UserInfo> users;
};

const char* authMethodName(AuthMethod method);

class GameServerClient {
public:
    using AuthDone = std::function<void(AuthResult)>;
    using Done = std::function<void(CallResult)>;
    using RpcDone = std::function<void(RpcResult)>;
    using UsersDone = std::function<void(UsersResult)>;

    virtual ~GameServerClient() = default;

    virtual void authenticate(const AuthRequest& request, AuthDone done) = 0;
    // The session the token stands for while it has not expired; none otherwise.
    virtual std::optional<GameSession> restoreSession(const std::string& token) const = 0;

    // Links or unlinks an outside identity on the session's account
    // (a Facebook link imports friends when the request asks for it).
    virtual void link(const GameSession& session, const AuthRequest& identity, Done done) = 0;
    virtual void unlink(const GameSession& session, const AuthRequest& identity, Done done) = 0;
    // Deletes the session's account with everything the server keeps under
    // it (its links, its storage objects, its records); its sessions end.
    virtual void deleteAccount(const GameSession& session, Done done) = 0;
    virtual void updateDisplayName(const GameSession& session, const std::string& displayName,
                                   Done done) = 0;
    // A remote procedure by id, with a text payload and a text reply.
    virtual void rpc(const GameSession& session, const std::string& id, const std::string& payload,
                     RpcDone done) = 0;
    virtual void listFriends(const GameSession& session, UsersDone done) = 0;
    virtual void getUsers(const GameSession& session, const std::vector<std::string>& ids,
                          UsersDone done) = 0;

    // A new, unconnected socket that retries a lost connection up to
    // `reconnectCount` times.
    virtual std::unique_ptr<RealtimeSocket> createSocket(int reconnectCount) = 0;
};

}  // namespace platform
