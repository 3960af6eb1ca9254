// The game's one access point to the game server, as far as accounts and
// sessions go: the signed-in player's server identity and display name, a
// valid session for every server call (GetSession), the fresh log-in of the
// start-up screen (BeginSession) and the way back to the start-up screen
// when the connection is lost (HandleNetworkError). It owns, from their
// first use, the realtime socket (SocketWrapper) and the matchmaker; the
// heartbeat plugs in through onStartHeartbeat / onStopHeartbeat.
//
// Log-in path of a fresh log-in: Facebook when its SDK reports a logged-in
// player, else Play Games (unless ConstantsApp::GameServiceLoginFail), else
// the device id. The held session lives in memory only and is reused while
// it has not expired. Main thread only, except HandleNetworkError.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async_op.h"
#include "platform/gameserver/GameServerClient.h"

namespace app {

class Matchmaker;
class SocketWrapper;

class GameServer {
public:
    // Server identity of the last session GetSession handed out ("" before).
    static const std::string& Username() { return username_; }
    static const std::string& UserId() { return userId_; }
    // The local player's display name.
    static inline std::string PublicName;

    static void setClient(platform::GameServerClient* client) { client_ = client; }
    static platform::GameServerClient* Client() { return client_; }

    // Completes when a session is had (Username and UserId set); fails with
    // "the game-server session is null" when none could be.
    static eng::AsyncOp GetSession();
    // Drops the held session and logs in afresh; completes or fails as GetSession.
    static eng::AsyncOp BeginSession();
    static const std::optional<platform::GameSession>& HeldSession() { return session_; }
    // Forgets the held session and the player's server identity and stops
    // the heartbeat (the account is gone); the next GetSession logs in anew.
    static void EndSession();

    // Any thread; returns at once. On the main thread (through the action
    // queue): the match hub goes Disconnected, the turn time-out timer is
    // cancelled and, unless the start-up screen is open, it opens in its
    // error state.
    static void HandleNetworkError();

    // Built on first use (the matchmaker first, as it subscribes to the
    // socket's events), kept for the run.
    static app::SocketWrapper& SocketWrapper();
    static app::Matchmaker& Matchmaker();

    // The heartbeat's start (every session handed out restarts it) and stop
    // (the network error); main thread and any thread respectively.
    static inline std::function<void()> onStartHeartbeat;
    static inline std::function<void()> onStopHeartbeat;

    // Runs an action on the main thread (the action queue); at once when
    // there is none, with a warning.
    static void PostToMain(std::function<void()> action);

    static void resetForTests();

private:
    using SessionDone = std::function<void(std::optional<platform::GameSession>)>;
    // The held session while valid, else a fresh log-in; none on failure.
    static void AuthenticateSession(platform::GameServerClient& client, SessionDone done);
    static void freshLogIn(platform::GameServerClient& client, SessionDone done);

    static inline platform::GameServerClient* client_ = nullptr;
    static inline std::optional<platform::GameSession> session_;
    static inline std::string authtoken_;
    static inline std::string username_;
    static inline std::string userId_;
    static void buildHelpers();
};

}  // namespace app
