// The Facebook SDK as the game uses it: initialisation and the
// app-activation report at start-up; log-in with its access token, log-out,
// the player's own profile from the social graph (first name from
// "/me?fields=first_name", the square picture from
// "/me/picture?type=square&height=205&width=205") and the app-request
// dialog. Friends and sharing join this interface with the social code.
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

// A picture reply: RGBA pixels, row by row; none when the reply had no picture.
struct FacebookPicture {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

struct FacebookAppRequestResult {
    bool ok = false;  // false: cancelled or failed
    std::string error;
    std::string raw;        // the dialog's whole answer, for the log
    std::string requestId;  // set when ok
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
    // The SDK's answer is dropped when the picture cannot be had.
    virtual void fetchPicture(std::function<void(FacebookPicture)> done) {
        if (done) done(FacebookPicture{false, "no picture service", 0, 0, {}});
    }
    // Told with true while the SDK's own interface covers the game, false
    // when it is gone again.
    virtual void setCoverListener(std::function<void(bool covered)> listener) { (void)listener; }
    // The app-request (invitation) dialog with this message and nothing preset.
    virtual void showAppRequest(const std::string& message,
                                std::function<void(FacebookAppRequestResult)> done) {
        (void)message;
        if (done) done(FacebookAppRequestResult{false, "no app-request dialog", {}, {}});
    }
    // The share-link dialog for `url` with the given title and description
    // and no picture; its answer is ok, cancelled or failed (the text).
    virtual void shareLink(const std::string& url, const std::string& title,
                           const std::string& description,
                           std::function<void(bool ok, std::string result)> done) {
        (void)url;
        (void)title;
        (void)description;
        if (done) done(false, "no share dialog");
    }
};

}  // namespace platform
