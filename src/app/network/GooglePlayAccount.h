// The player's Google Play Games account: the sign-in switched on at
// start-up when the phone has play services, the sign-in itself (LoggedIn
// with the id token, or Error), the link of the Google identity to the held
// game-server account when Facebook is not logged in, the game-server
// log-in with the id token that the session chooses, and the unlink and
// sign-out of the account deletion. Works through the service given to
// Initialize; without one every sign-in fails. Tokens are never logged.
#pragma once

#include <string>

#include "engine/async_op.h"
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
    // Lets go of the service when it is the one kept (its owner is going).
    static void Release(const platform::GooglePlayGames& games);
    static bool IsPlayServicesAvailable();

    // Starts the sign-in; the outcome is raised when the service answers.
    static void Login();
    // Signed in: signs out of Play Games. Otherwise nothing.
    static void Logout();
    static eng::AsyncOp UnlinkAsync();
    // The Play Games name of the last sign-in ("" before one).
    static const std::string& UserName() { return userName_; }
    // The id token of the last sign-in or server log-in ("" before one).
    static const std::string& OauthToken() { return idToken_; }
    static const std::string& IdToken() { return idToken_; }
    // A game-server log-in with the signed-in user's id token, the account
    // made when missing; fails without a signed-in user.
    static void AuthenticateAsync(platform::GameServerClient& client,
                                  platform::GameServerClient::AuthDone done);

    static void resetForTests();

private:
    static void onSignIn(const platform::GamesSignInResult& result);

    static inline platform::GooglePlayGames* games_ = nullptr;
    static inline std::string userName_;
    static inline std::string idToken_;
};

}  // namespace app
