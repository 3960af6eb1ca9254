#include "app/network/FacebookAccount.h"

#include <vector>

#include "app/network/FacebookSDK.h"
#include "engine/log.h"

namespace app {

namespace {

const std::vector<std::string> kPermissions = {"public_profile", "email", "user_friends"};

}  // namespace

bool FacebookAccount::IsLoggedIn() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    return sdk && sdk->isLoggedIn();
}

void FacebookAccount::Login() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!sdk) {
        Error.raise("Facebook is not available");
        return;
    }
    if (sdk->isLoggedIn()) {
        UpdateUserNameAndImage(true);
        LoggedIn.raise();
        return;
    }
    sdk->logIn(kPermissions, [](platform::FacebookLoginResult result) {
        switch (result.status) {
            case platform::FacebookLoginStatus::LoggedIn:
                UpdateUserNameAndImage(true);
                LoggedIn.raise();
                break;
            case platform::FacebookLoginStatus::Cancelled:
                Cancelled.raise();
                break;
            case platform::FacebookLoginStatus::Failed:
                eng::Log::warning("[FacebookAccount](Login) " + result.error);
                Error.raise(result.error);
                break;
        }
    });
}

void FacebookAccount::UpdateUserNameAndImage(bool isLoggedIn) {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!isLoggedIn || !sdk) {
        PlayerName.clear();
        ProfilePictureUrl.clear();
        return;
    }
    sdk->fetchProfile([](platform::FacebookProfile profile) {
        if (!profile.ok) {
            eng::Log::warning("[FacebookAccount](UpdateUserNameAndImage) " + profile.error);
            return;
        }
        PlayerName = profile.firstName;
        ProfilePictureUrl = profile.pictureUrl;
    });
}

void FacebookAccount::AuthenticateAsync(platform::GameServerClient& client,
                                        platform::GameServerClient::AuthDone done) {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    const std::string token = sdk ? sdk->accessToken() : std::string();
    if (token.empty()) {
        if (done) done({false, "not logged in to Facebook", {}});
        return;
    }
    platform::AuthRequest request;
    request.method = platform::AuthMethod::Facebook;
    request.credential = token;
    request.importFriends = true;  // the player's Facebook friends become server friends
    client.authenticate(request, std::move(done));
}

void FacebookAccount::resetForTests() {
    LoggedIn.clear();
    Cancelled.clear();
    Error.clear();
    PlayerName.clear();
    ProfilePictureUrl.clear();
}

}  // namespace app
