// Facebook without a network: initialisation finishes at once (or fails when
// told to), every call is recorded, and the log-in ends the way the test
// says: logged in (the default), cancelled by the player, or failed with a
// message. Log-in and profile answers come in a later frame of the world
// given, or at once without one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/CallRecorder.h"
#include "platform/facebook/Facebook.h"

namespace eng {
class World;
}

namespace platform {

class InProcessFacebook : public Facebook, public CallRecorder {
public:
    InProcessFacebook() : CallRecorder("facebook") {}

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void(bool ok)> done) override;
    void activateApp() override { record("activateApp"); }

    bool isLoggedIn() const override { return loggedIn_; }
    std::string accessToken() const override { return loggedIn_ ? token_ : std::string(); }
    void logIn(const std::vector<std::string>& permissions,
               std::function<void(FacebookLoginResult)> done) override;
    void logOut() override;
    void fetchProfile(std::function<void(FacebookProfile)> done) override;
    void fetchPicture(std::function<void(FacebookPicture)> done) override;
    void setCoverListener(std::function<void(bool covered)> listener) override {
        coverListener_ = std::move(listener);
    }
    void showAppRequest(const std::string& message,
                        std::function<void(FacebookAppRequestResult)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(bool ok, std::string result)> done) override;

    // As the SDK does when its dialog opens (true) and closes (false).
    void cover(bool covered) {
        if (coverListener_) coverListener_(covered);
    }
    void setProfileFails(bool fails) { profileFails_ = fails; }
    void setPictureFails(bool fails) { pictureFails_ = fails; }

    void setInitFails(bool fails) { initFails_ = fails; }
    void setInitialized(bool initialized) { initialized_ = initialized; }
    void setWorld(eng::World* world) { world_ = world; }
    // How the next log-ins end; `error` is the failure's message.
    void setLoginOutcome(FacebookLoginStatus status, std::string error = {});
    // Logged in already, as after an earlier run.
    void setLoggedIn(bool loggedIn);
    void setFirstName(std::string name) { firstName_ = std::move(name); }
    // The first name "/me" answers with while logged in with `token` (a
    // test identity's); other tokens get the one above.
    void setFirstName(const std::string& token, std::string name) {
        firstNames_[token] = std::move(name);
    }
    // The picture "/me/picture" answers with while logged in with `token`
    // (a test identity's portrait); without one, a small warm square.
    void setPicture(const std::string& token, int width, int height,
                    std::vector<unsigned char> rgba);
    // Non-empty: the access token every log-in hands out (a game server's
    // test identity); empty: "fb-token-" and a running number.
    void setAccessToken(std::string token) { fixedToken_ = std::move(token); }

private:
    std::string nextToken();

    eng::World* world_ = nullptr;
    bool initialized_ = false;
    bool initFails_ = false;
    bool loggedIn_ = false;
    FacebookLoginStatus outcome_ = FacebookLoginStatus::LoggedIn;
    std::string outcomeError_;
    std::string token_;
    std::string firstName_ = "Sam";
    int logins_ = 0;
    std::string fixedToken_;
    int requests_ = 0;
    bool profileFails_ = false;
    bool pictureFails_ = false;
    std::map<std::string, FacebookPicture> pictures_;  // by token
    std::map<std::string, std::string> firstNames_;    // by token
    std::function<void(bool)> coverListener_;
};

}  // namespace platform
