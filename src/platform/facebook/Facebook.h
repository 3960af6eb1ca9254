// The Facebook SDK as the game uses it: initialisation and the
// app-activation report at start-up; log-in with its access token, log-out
// and the player's own profile (first name, picture address). Friends and
// sharing join this interface with the social code.
//
// Log-in and profile answers arrive once, on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class FacebookLoginStatus { LoggedIn, Cancelled, Failed };

struct FacebookLoginResult {
    FacebookLoginStatus status = FacebookLoginStatus::Failed;
    std::string error;        // set when Failed
    std::string accessToken;  // set when LoggedIn
    std::string userId;
};

struct FacebookProfile {
    bool ok = false;
    std::string error;
    std::string firstName;
    std::string pictureUrl;
};

class Facebook {
public:
    virtual ~Facebook() = default;
    virtual bool isInitialized() const = 0;
    // Starts the SDK; `done` runs once with true when it is ready, false when
    // it could not start.
    virtual void init(std::function<void(bool ok)> done) = 0;
    virtual void activateApp() = 0;

    virtual bool isLoggedIn() const = 0;
    // Empty while logged out.
    virtual std::string accessToken() const = 0;
    virtual void logIn(const std::vector<std::string>& permissions,
                       std::function<void(FacebookLoginResult)> done) = 0;
    virtual void logOut() = 0;
    virtual void fetchProfile(std::function<void(FacebookProfile)> done) = 0;
};

}  // namespace platform
