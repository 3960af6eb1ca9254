/*
 * Plays the sign-in service from settings and a few flags. signIn settles its result at once from
 * the state at the call, but the signed-in state changes only when the answer is delivered.
 */
#include "platform/googleplay/InProcessGooglePlayGames.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

void InProcessGooglePlayGames::activate(const GamesSignInConfig& config) {
    record("activate",
           {{"requestIdToken", config.requestIdToken ? "true" : "false"},
            {"requestServerAuthCode", config.requestServerAuthCode ? "true" : "false"}});
    activated_ = true;
    idToken_ = config.requestIdToken;
}

void InProcessGooglePlayGames::signIn(std::function<void(GamesSignInResult)> done) {
    GamesSignInResult result;
    try {
        record("signIn");
        if (!available_)
            result.error = "Google Play services are not available";
        else if (!activated_)
            result.error = "Play Games sign-in is not activated";
        else
            result.error = signInError_;
    } catch (const ServiceError& e) {
        // A ServiceError thrown while recording becomes the sign-in's error, so the caller is
        // still answered.
        result.error = e.what();
    }
    result.ok = result.error.empty();
    if (result.ok) {
        result.userName = userName_;
        // The counter moves only when a token is made up: the first is "gpgs-token-1", and
        // sign-ins with a fixed token do not advance it.
        if (idToken_)
            result.idToken =
                fixedIdToken_.empty() ? "gpgs-token-" + std::to_string(++signIns_) : fixedIdToken_;
    }
    // The answer uses this object, so it must still exist when the answer runs.
    answerLater(world_, 0, [this, result, done = std::move(done)] {
        if (result.ok) {
            signedIn_ = true;
            currentToken_ = result.idToken;
        }
        if (done) done(result);
    });
}

void InProcessGooglePlayGames::signOut() {
    record("signOut");
    signedIn_ = false;
    currentToken_.clear();
}

}  // namespace platform
