// The player's Google Play Games account: the sign-in switched on at
// start-up, the sign-in itself (LoggedIn with the id token, or Error), and
// the game-server log-in with that id token. Works through the service
// given to Initialize; without one every sign-in fails.
#pragma once

#include <string>

#include "engine/event.h"
#include "platform/gameserver/GameServerClient.h"
#include "platform/googleplay/GooglePlayGames.h"

namespace app {

class GooglePlayAccount {
public:
    static inline eng::Event<const std::string&> LoggedIn;  // the id token
    static inline eng::Event<const std::string&> Error;     // the message

    // With the phone's play services present: switch on the sign-in with an
    // id token and no server code. Otherwise nothing. Keeps the service.
    static void Initialize(platform::GooglePlayGames& games);

    // Starts the sign-in; the outcome is raised when the service answers.
    static void Login();
    // The Play Games name and id token of the last sign-in ("" before one).
    static const std::string& UserName() { return userName_; }
    static const std::string& IdToken() { return idToken_; }
    // A game-server log-in with the id token, the account made when missing.
    static void AuthenticateAsync(platform::GameServerClient& client,
                                  platform::GameServerClient::AuthDone done);

    static void resetForTests();

private:
    static inline platform::GooglePlayGames* games_ = nullptr;
    static inline std::string userName_;
    static inline std::string idToken_;
};

}  // namespace app
