// Google Play Games sign-in: whether the phone's play services are there, and
// switching the sign-in on. The sign-in itself joins with the account code.
#pragma once

namespace platform {

struct GamesSignInConfig {
    bool requestIdToken = false;
    bool requestServerAuthCode = false;
};

class GooglePlayGames {
public:
    virtual ~GooglePlayGames() = default;
    virtual bool playServicesAvailable() const = 0;
    virtual void activate(const GamesSignInConfig& config) = 0;
};

}  // namespace platform
