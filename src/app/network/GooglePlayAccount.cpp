#include "app/network/GooglePlayAccount.h"

#include "engine/log.h"

namespace app {

void GooglePlayAccount::Initialize(platform::GooglePlayGames& games) {
    games_ = &games;
    if (!games.playServicesAvailable()) return;
    eng::Log::info("[Initialize] GPGS is available!");
    platform::GamesSignInConfig config;
    config.requestIdToken = true;
    config.requestServerAuthCode = false;
    games.activate(config);
}

void GooglePlayAccount::Login() {
    if (!games_) {
        Error.raise("Google Play Games is not available");
        return;
    }
    games_->signIn([](platform::GamesSignInResult result) {
        if (!result.ok) {
            Error.raise(result.error);
            return;
        }
        userName_ = result.userName;
        idToken_ = result.idToken;
        LoggedIn.raise(idToken_);
    });
}

void GooglePlayAccount::AuthenticateAsync(platform::GameServerClient& client,
                                          platform::GameServerClient::AuthDone done) {
    if (idToken_.empty()) {
        if (done) done({false, "not signed in to Play Games", {}});
        return;
    }
    platform::AuthRequest request;
    request.method = platform::AuthMethod::Google;
    request.credential = idToken_;
    request.username = userName_;
    client.authenticate(request, std::move(done));
}

void GooglePlayAccount::resetForTests() {
    LoggedIn.clear();
    Error.clear();
    games_ = nullptr;
    userName_.clear();
    idToken_.clear();
}

}  // namespace app
