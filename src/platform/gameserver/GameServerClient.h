// The realtime game server's client as far as accounts and sessions go: a
// log-in by device id, Facebook access token or Play Games id token (the
// account is made when missing), and the rebuild of a held session from its
// token. Storage lives in platform/storage; the socket, matchmaking and
// remote calls join this interface with the online code.
//
// Every log-in answers once, on the main thread, with a session or an
// error (refused, unreachable, timed out).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct GameSession {
    std::string token;
    std::string userId;
    std::string username;
};

enum class AuthMethod { Device, Facebook, Google };

struct AuthRequest {
    AuthMethod method = AuthMethod::Device;
    std::string credential;  // device id, access token or id token
    std::string username;    // wished for a new account; may be empty
    bool create = true;      // make the account when it does not exist
};

struct AuthResult {
    bool ok = false;
    std::string error;  // set when !ok
    GameSession session;
};

const char* authMethodName(AuthMethod method);

class GameServerClient {
public:
    using AuthDone = std::function<void(AuthResult)>;

    virtual ~GameServerClient() = default;

    virtual void authenticate(const AuthRequest& request, AuthDone done) = 0;
    // The session the token stands for while it has not expired; none otherwise.
    virtual std::optional<GameSession> restoreSession(const std::string& token) const = 0;
};

}  // namespace platform
