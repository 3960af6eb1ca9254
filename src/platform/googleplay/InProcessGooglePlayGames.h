// Google Play Games without a phone: play services are present unless told
// otherwise; activations and sign-ins are recorded. A sign-in succeeds once
// the sign-in is activated, with an id token when one was asked for; it
// fails without play services, before activation, or when a test says so
// (setSignInError). Answers come in a later frame of the world given, or at
// once without one.
#pragma once

#include <string>

#include "platform/CallRecorder.h"
#include "platform/googleplay/GooglePlayGames.h"

namespace eng {
class World;
}

namespace platform {

class InProcessGooglePlayGames : public GooglePlayGames, public CallRecorder {
public:
    InProcessGooglePlayGames() : CallRecorder("googlePlayGames") {}

    bool playServicesAvailable() const override { return available_; }
    void activate(const GamesSignInConfig& config) override;
    void signIn(std::function<void(GamesSignInResult)> done) override;
    bool isSignedIn() const override { return signedIn_; }
    std::string idToken() const override { return signedIn_ ? currentToken_ : std::string(); }
    void signOut() override;

    void setPlayServicesAvailable(bool available) { available_ = available; }
    void setWorld(eng::World* world) { world_ = world; }
    // Non-empty: every later sign-in fails with it.
    void setSignInError(std::string error) { signInError_ = std::move(error); }
    void setUserName(std::string name) { userName_ = std::move(name); }
    // Non-empty: the id token every sign-in hands out (a game server's test
    // identity); empty: a new made-up token per sign-in.
    void setIdToken(std::string token) { fixedIdToken_ = std::move(token); }

private:
    eng::World* world_ = nullptr;
    bool available_ = true;
    bool activated_ = false;
    bool idToken_ = false;
    std::string signInError_;
    std::string userName_ = "Player";
    std::string fixedIdToken_;
    int signIns_ = 0;
    bool signedIn_ = false;
    std::string currentToken_;
};

}  // namespace platform
