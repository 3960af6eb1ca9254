// The player's Facebook account: the SDK log-in and log-out with their four
// outcomes, the first name and picture from the social graph, the link of
// the Facebook identity to the game-server account after each log-in (and
// its unlink at log-out), the first name as the server's display name, and
// the game-server log-in with the access token that the session chooses
// while the SDK reports a logged-in player. Works through the SDK of
// FacebookSDK; without one every log-in fails. The access token is read
// from the SDK when needed and never written to the log.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async_op.h"
#include "engine/event.h"
#include "engine/render/runtime_pictures.h"
#include "platform/gameserver/GameServerClient.h"

namespace app {

// The player's picture as a sprite over the whole image (pivot 0, 0),
// registered with the world's pictures: images show it by name().
struct ProfileSprite {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    float pivotX = 0;
    float pivotY = 0;
    eng::PictureHandle picture;
    // The sprite to draw it with ("" when it could not be registered).
    const std::string& name() const { return picture.name(); }
};

class FacebookAccount {
public:
    static inline const std::vector<std::string> DEFAULT_PERMISSIONS = {"public_profile", "email",
                                                                        "user_friends"};
    static constexpr float kLoggedOutDelay = 0.25f;

    static inline eng::Event<> LoggedIn;
    static inline eng::Event<> LoggedOut;
    static inline eng::Event<> Cancelled;
    static inline eng::Event<const std::string&> Error;
    // PlayerName changed by a first-name reply (it may come after LoggedIn).
    static inline eng::Event<> NameChanged;

    // The player's first name; "" at start and after a result that is not logged in.
    static inline std::string PlayerName;
    static inline std::string ProfilePictureUrl;
    static inline std::optional<ProfileSprite> ProfilePicture;
    // The sprite of ProfilePicture; "" while there is none.
    static std::string ProfilePictureSprite();
    // The key ProfilePicture is registered under in the world's pictures.
    static constexpr const char* kPictureKey = "facebook-me";
    // The SDK's access token kept at the last logged-in result.
    static inline std::string AccessToken;

    static bool IsLoggedIn();
    // Already logged in: refreshes name and picture and raises LoggedIn at
    // once. Otherwise asks the SDK; the outcome is raised when it answers.
    static void Login();
    // Not logged in: LoggedOut at once. Otherwise unlinks (a failure raises
    // Error), logs out of the SDK, forgets the name and picture and raises
    // LoggedOut a quarter second later.
    static void LogOut();
    // With true: asks for the first name and picture; with false: clears them.
    static void UpdateUserNameAndImage(bool isLoggedIn);
    static eng::AsyncOp LinkAsync();
    static eng::AsyncOp UnlinkAsync();
    // The first name as the account's display name (and GameServer::PublicName).
    static eng::AsyncOp SetServerUsername();
    // A game-server log-in with the access token, the account made when
    // missing and the Facebook friends imported.
    static void AuthenticateAsync(platform::GameServerClient& client,
                                  platform::GameServerClient::AuthDone done);
    // App requests are read and deleted by the hub; nothing to do here.
    static void DeleteRequest(const std::string& requestId) { (void)requestId; }

    static void resetForTests();

private:
    static void onLoginResult(bool loggedIn, bool cancelled, const std::string& error);
};

}  // namespace app
