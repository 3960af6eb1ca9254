// Google Play Games sign-in: whether the phone's play services are there,
// switching the sign-in on, and the sign-in itself (an id token and the
// player's Play Games name), the signed-in user's id token and sign-out.
// The answer arrives once, on the main thread.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct GamesSignInConfig {
    bool requestIdToken = false;
    bool requestServerAuthCode = false;
};

struct GamesSignInResult {
    bool ok = false;
    std::string error;  // set when !ok
    std::string idToken;
    std::string userName;
};

class GooglePlayGames {
public:
    virtual ~GooglePlayGames() = default;
    virtual bool playServicesAvailable() const = 0;
    virtual void activate(const GamesSignInConfig& config) = 0;
    virtual void signIn(std::function<void(GamesSignInResult)> done) = 0;
    virtual bool isSignedIn() const = 0;
    // The signed-in user's id token; "" while nobody is signed in.
    virtual std::string idToken() const = 0;
    virtual void signOut() = 0;
};

}  // namespace platform
