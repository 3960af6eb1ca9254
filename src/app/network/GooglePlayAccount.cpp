#include "app/network/GooglePlayAccount.h"

#include "app/network/AccountLinks.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/network/SessionCall.h"
#include "engine/log.h"

namespace app {

void GooglePlayAccount::Initialize(platform::GooglePlayGames& games) {
    games_ = &games;
    if (!IsPlayServicesAvailable()) return;
    eng::Log::info("[Initialize] GPGS is available!");
    platform::GamesSignInConfig config;
    config.requestIdToken = true;
    // The game sends the id token only; no server code is asked for.
    config.requestServerAuthCode = false;
    games.activate(config);
}

bool GooglePlayAccount::IsPlayServicesAvailable() {
    return games_ && games_->playServicesAvailable();
}

void GooglePlayAccount::Login() {
    if (!games_) {
        eng::Log::info(
            "GooglePlay local authenication failed.\nGoogle Play Games is not available");
        Error.raise("Google Play Games is not available");
        return;
    }
    games_->signIn([](platform::GamesSignInResult result) { onSignIn(result); });
}

void GooglePlayAccount::onSignIn(const platform::GamesSignInResult& result) {
    if (!result.ok) {
        eng::Log::info("GooglePlay local authenication failed.\n" + result.error);
        Error.raise(result.error);
        return;
    }
    eng::Log::info("GooglePlay local authentication successful.");
    userName_ = result.userName;
    idToken_ = games_ && games_->isSignedIn() ? games_->idToken() : result.idToken;
    LoggedIn.raise(idToken_);
    // With Facebook logged in, the Facebook identity is the account's.
    // Without a held session the log-in that LoggedIn starts is a Google one
    // and binds the identity itself; a link then would only log in twice.
    if (FacebookAccount::IsLoggedIn() || !GameServer::HeldSession()) return;
    whenDone(Accounts::LinkGoogleAsync(idToken_), [](eng::AsyncOperation& link) {
        if (link.failed()) Error.raise(link.error());
    });
}

void GooglePlayAccount::Logout() {
    if (!games_ || !games_->isSignedIn()) return;
    eng::Log::info("GooglePlay logout.");
    games_->signOut();
}

eng::AsyncOp GooglePlayAccount::UnlinkAsync() {
    return Accounts::UnlinkGoogleAsync(idToken_);
}

void GooglePlayAccount::AuthenticateAsync(platform::GameServerClient& client,
                                          platform::GameServerClient::AuthDone done) {
    if (games_ && games_->isSignedIn()) idToken_ = games_->idToken();
    const std::string token = games_ && games_->isSignedIn() ? idToken_ : std::string();
    if (token.empty()) {
        if (done) done({false, "not signed in to Play Games", {}});
        return;
    }
    platform::AuthRequest request;
    request.method = platform::AuthMethod::Google;
    request.credential = token;
    // No user name: the server makes a free one. The Play Games name is no
    // unique handle, and a taken one would refuse the whole log-in.
    client.authenticate(request, std::move(done));
}

void GooglePlayAccount::Release(const platform::GooglePlayGames& games) {
    if (games_ == &games) games_ = nullptr;
}

void GooglePlayAccount::resetForTests() {
    LoggedIn.clear();
    Error.clear();
    games_ = nullptr;
    userName_.clear();
    idToken_.clear();
}

}  // namespace app
