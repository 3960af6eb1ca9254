// The player's Facebook account as the start-up and the game server see
// it: the log-in with its three outcomes, the first name and picture, and
// the game-server log-in with the access token. Works through the SDK of
// FacebookSDK; without one every log-in fails.
#pragma once

#include <string>

#include "engine/event.h"
#include "platform/gameserver/GameServerClient.h"

namespace app {

class FacebookAccount {
public:
    static inline eng::Event<> LoggedIn;
    static inline eng::Event<> Cancelled;
    static inline eng::Event<const std::string&> Error;

    // The player's first name; "" while logged out.
    static inline std::string PlayerName;
    static inline std::string ProfilePictureUrl;

    static bool IsLoggedIn();
    // Already logged in: refreshes name and picture and raises LoggedIn at
    // once. Otherwise asks the SDK; the outcome is raised when it answers.
    static void Login();
    // With true: asks for the first name and picture; with false: clears them.
    static void UpdateUserNameAndImage(bool isLoggedIn);
    // A game-server log-in with the access token, the account made when missing.
    static void AuthenticateAsync(platform::GameServerClient& client,
                                  platform::GameServerClient::AuthDone done);

    static void resetForTests();
};

}  // namespace app
