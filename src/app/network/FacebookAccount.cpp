/*
 * Drives the player's Facebook log-in and log-out through the SDK and keeps the game-server
 * account in step. A log-in result first starts the name and picture requests, then links the
 * identity, and raises LoggedIn once the link has ended; log-out unlinks first and leaves the SDK
 * after that. State is static and shared, and the outcomes reach listeners as events. The profile
 * reply also pushes the first name to the server, while AuthenticateAsync serves the session
 * log-in separately.
 */
#include "app/network/FacebookAccount.h"

#include <memory>
#include <utility>

#include "app/network/AccountLinks.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GameServer.h"
#include "app/network/SessionCall.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

// Empty both without an SDK and without a logged-in player, so callers need to test only the text.
std::string currentToken() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    return sdk && sdk->isLoggedIn() ? sdk->accessToken() : std::string();
}

}  // namespace

bool FacebookAccount::IsLoggedIn() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    return sdk && sdk->isLoggedIn();
}

void FacebookAccount::Login() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!sdk) {
        eng::Log::info("[FacebookAccount](Login) Facebook is not available");
        Error.raise("Facebook is not available");
        return;
    }
    if (sdk->isLoggedIn()) {
        eng::Log::info("Facebook account is already logged in.");
        UpdateUserNameAndImage(true);
        LoggedIn.raise();
        return;
    }
    sdk->logIn(DEFAULT_PERMISSIONS, [](platform::FacebookLoginResult result) {
        // The reported status and the SDK's own state must agree, because the link that follows
        // reads its token from the SDK.
        const bool loggedIn = result.status == platform::FacebookLoginStatus::LoggedIn &&
                              FacebookAccount::IsLoggedIn();
        onLoginResult(
            loggedIn, result.status == platform::FacebookLoginStatus::Cancelled,
            result.status == platform::FacebookLoginStatus::Failed ? result.error : std::string());
    });
}

void FacebookAccount::onLoginResult(bool loggedIn, bool cancelled, const std::string& error) {
    UpdateUserNameAndImage(loggedIn);
    if (loggedIn) {
        // A failed link does not undo the log-in: Error is raised first and LoggedIn still
        // follows, so a listener to both can receive the two for one log-in.
        whenDone(LinkAsync(), [](eng::AsyncOperation& link) {
            if (link.failed()) {
                eng::Log::info("[FacebookAccount](Login) The server link failed: " + link.error());
                Error.raise(link.error());
            }
            AccessToken = currentToken();
            LoggedIn.raise();
        });
        return;
    }
    if (cancelled) Cancelled.raise();
    if (!error.empty()) {
        eng::Log::info("[FacebookAccount](Login) " + error);
        Error.raise(error);
    }
}

void FacebookAccount::LogOut() {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!sdk || !sdk->isLoggedIn()) {
        eng::Log::info("Facebook account is already logged out.");
        LoggedOut.raise();
        return;
    }
    // The unlink has to come before the SDK log-out, since UnlinkAsync takes its credential from
    // currentToken, which is empty once the SDK is logged out.
    whenDone(UnlinkAsync(), [](eng::AsyncOperation& unlink) {
        if (unlink.failed()) {
            eng::Log::info("FacebookAccount [LogOut] ERROR");
            Error.raise(unlink.error());
        }
        // Reached after a failed unlink too, so the player can leave Facebook even when the server
        // refuses. The SDK is looked up again because the pointer may have been replaced or
        // cleared during the wait.
        if (platform::Facebook* facebook = FacebookSDK::Sdk()) facebook->logOut();
        // Views show the picture whenever one is set: a player who has just
        // disconnected Facebook must not go on showing its photo.
        UpdateUserNameAndImage(false);
        pw::Timer::start([] { LoggedOut.raise(); }, kLoggedOutDelay);
    });
}

void FacebookAccount::UpdateUserNameAndImage(bool isLoggedIn) {
    platform::Facebook* sdk = FacebookSDK::Sdk();
    if (!isLoggedIn || !sdk) {
        PlayerName.clear();
        ProfilePictureUrl.clear();
        ProfilePicture.reset();
        return;
    }
    // The profile and the picture are two separate requests, and nothing here orders their
    // replies; each one updates only its own fields.
    sdk->fetchProfile([](platform::FacebookProfile profile) {
        if (!profile.ok) {
            eng::Log::info("[FacebookAccount](UpdateUserNameAndImage) " + profile.error);
            PlayerName.clear();
            NameChanged.raise();
            return;
        }
        PlayerName = profile.firstName;
        ProfilePictureUrl = profile.pictureUrl;
        NameChanged.raise();
        SetServerUsername();  // nobody waits for it
    });
    sdk->fetchPicture([](platform::FacebookPicture picture) {
        // Four bytes per pixel, so a 50 by 50 picture must bring exactly 10000 bytes. The sides
        // are widened before multiplying to keep the product out of int, and negative sides are
        // caught by the checks below.
        const auto pixels =
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
        if (!picture.ok || picture.width <= 0 || picture.height <= 0 ||
            picture.rgba.size() != pixels) {
            ProfilePicture.reset();
            return;
        }
        // Copies the pixels into the sprite while picture.rgba is still whole; the registration
        // below moves them away, so the two steps cannot be swapped.
        ProfileSprite sprite{picture.width, picture.height, picture.rgba, 0, 0, {}};
        // Without a current world the sprite is still kept, but its handle stays empty and there
        // is no name to draw it by.
        if (eng::World* world = eng::World::current())
            sprite.picture = world->pictures().add(
                kPictureKey,
                eng::PictureData{picture.width, picture.height, std::move(picture.rgba)});
        ProfilePicture = std::move(sprite);
        eng::Log::info("Grabbed profile picture");
    });
}

std::string FacebookAccount::ProfilePictureSprite() {
    return ProfilePicture ? ProfilePicture->name() : std::string();
}

eng::AsyncOp FacebookAccount::LinkAsync() {
    return Accounts::LinkFacebookAsync(currentToken());
}

eng::AsyncOp FacebookAccount::UnlinkAsync() {
    return Accounts::UnlinkFacebookAsync(currentToken());
}

eng::AsyncOp FacebookAccount::SetServerUsername() {
    auto op = std::make_shared<eng::AsyncOperation>();
    withSession(
        [op](platform::GameServerClient& client, const platform::GameSession& session) {
            // Read when the session arrives, not when the call was made, so a name that changed in
            // between is the one sent. The copy then travels with the reply, which logs the name
            // that was really sent.
            const std::string name = PlayerName;
            // Set before the server answers, so a refused update leaves the new name here.
            GameServer::PublicName = name;
            client.updateDisplayName(session, name, [op, name](platform::CallResult result) {
                if (!result.ok)
                    return op->complete(result.error.empty() ? "refused" : result.error);
                eng::Log::info("Player first name: " + name);
                op->complete();
            });
        },
        [op](const std::string& error) { op->complete(error); });
    return op;
}

void FacebookAccount::AuthenticateAsync(platform::GameServerClient& client,
                                        platform::GameServerClient::AuthDone done) {
    eng::Log::info("[AuthenticateAsync]");
    const std::string token = currentToken();
    // Answers at once with a failure and sends nothing to the server; done may be null here.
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
    LoggedOut.clear();
    Cancelled.clear();
    Error.clear();
    NameChanged.clear();
    PlayerName.clear();
    ProfilePictureUrl.clear();
    ProfilePicture.reset();
    AccessToken.clear();
}

}  // namespace app
