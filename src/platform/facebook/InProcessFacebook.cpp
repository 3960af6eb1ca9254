/*
 * Plays the Facebook SDK from switches and stored values. The calls that answer later first go
 * through record, and a ServiceError thrown there becomes the answer's error; the content is
 * settled during the call and handed over by answerLater. Log-in differs: the logged-in flag and
 * the token change only when its answer is delivered. Profile, picture and app-request answers
 * depend on that flag, and the token also picks a test identity's name and portrait.
 */
#include "platform/facebook/InProcessFacebook.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

// The callback runs before init returns, so the caller's state must be ready for it beforehand.
void InProcessFacebook::init(std::function<void(bool ok)> done) {
    record("init");
    initialized_ = !initFails_;
    if (done) done(initialized_);
}

void InProcessFacebook::setLoginOutcome(FacebookLoginStatus status, std::string error) {
    outcome_ = status;
    outcomeError_ = std::move(error);
}

// A token is made only when none is held, so repeating true keeps the current one. False leaves
// token_ in place, hidden by accessToken(), and a later true brings the same token back.
void InProcessFacebook::setLoggedIn(bool loggedIn) {
    loggedIn_ = loggedIn;
    if (loggedIn && token_.empty()) token_ = nextToken();
}

void InProcessFacebook::logIn(const std::vector<std::string>& permissions,
                              std::function<void(FacebookLoginResult)> done) {
    std::string asked;
    // The permissions are recorded as one text: "a" and "b" become "a,b".
    for (const auto& p : permissions)
        asked += (asked.empty() ? "" : ",") + p;
    FacebookLoginResult result;
    try {
        record("logIn", {{"permissions", asked}});
        result.status = outcome_;
        result.error = outcome_ == FacebookLoginStatus::Failed
                           ? (outcomeError_.empty() ? "login failed" : outcomeError_)
                           : std::string();
    } catch (const ServiceError& e) {
        result.status = FacebookLoginStatus::Failed;
        result.error = e.what();
    }
    // The lambda is mutable because it fills in the token and user id on delivery. It holds this,
    // so the object must outlive a waiting answer.
    answerLater(world_, 0, [this, result, done = std::move(done)]() mutable {
        if (result.status == FacebookLoginStatus::LoggedIn) {
            loggedIn_ = true;
            // Each successful log-in replaces the token, even when the player was logged in
            // already.
            token_ = nextToken();
            result.accessToken = token_;
            result.userId = "fb-user";
        }
        if (done) done(result);
    });
}

// The counter advances for fixed tokens too: after two log-ins with a fixed token, clearing it
// makes the next one "fb-token-3".
std::string InProcessFacebook::nextToken() {
    ++logins_;
    return fixedToken_.empty() ? "fb-token-" + std::to_string(logins_) : fixedToken_;
}

// Clearing the token makes a later setLoggedIn(true) hand out a new one. A log-in answer still
// waiting is not cancelled and logs the player in when it arrives.
void InProcessFacebook::logOut() {
    record("logOut");
    loggedIn_ = false;
    token_.clear();
}

void InProcessFacebook::fetchProfile(std::function<void(FacebookProfile)> done) {
    FacebookProfile profile;
    try {
        record("fetchProfile");
        profile.ok = loggedIn_ && !profileFails_;
        // The failure switch is tested first, so it decides the error even while logged out;
        // fetchPicture reports "not logged in" in that case.
        if (profileFails_) {
            profile.error = "graph request failed";
        } else if (loggedIn_) {
            auto named = firstNames_.find(token_);
            profile.firstName = named != firstNames_.end() ? named->second : firstName_;
            profile.pictureUrl = "https://graph.invalid/me/picture";
        } else {
            profile.error = "not logged in";
        }
    } catch (const ServiceError& e) {
        profile.error = e.what();
    }
    answerLater(world_, 0, [profile, done = std::move(done)] {
        if (done) done(profile);
    });
}

void InProcessFacebook::fetchPicture(std::function<void(FacebookPicture)> done) {
    FacebookPicture picture;
    try {
        record("fetchPicture");
        if (!loggedIn_ || pictureFails_) {
            picture.error = loggedIn_ ? "graph request failed" : "not logged in";
        } else if (auto own = pictures_.find(token_); own != pictures_.end()) {
            picture = own->second;
        } else {
            // A small warm square, as a stand-in for the player's photo.
            picture.ok = true;
            picture.width = picture.height = 8;
            // Four bytes for each of 64 pixels make 256 bytes, with alpha at 255 for an opaque
            // square.
            for (int i = 0; i < picture.width * picture.height; ++i)
                picture.rgba.insert(picture.rgba.end(), {235, 150, 70, 255});
        }
    } catch (const ServiceError& e) {
        picture.error = e.what();
    }
    answerLater(world_, 0, [picture, done = std::move(done)] {
        if (done) done(picture);
    });
}

void InProcessFacebook::setPicture(const std::string& token, int width, int height,
                                   std::vector<unsigned char> rgba) {
    // A second picture for the same token replaces the first. The sizes are stored as given, so
    // the caller supplies width * height * 4 bytes.
    pictures_[token] = FacebookPicture{true, {}, width, height, std::move(rgba)};
}

void InProcessFacebook::shareLink(const std::string& url, const std::string& title,
                                  const std::string& description,
                                  std::function<void(bool ok, std::string result)> done) {
    bool ok = false;
    std::string result;
    try {
        record("shareLink", {{"url", url}, {"title", title}, {"description", description}});
        ok = true;
        // Sharing succeeds without a log-in, unlike the app request below.
        result = "{\"postId\":\"\"}";
    } catch (const ServiceError& e) {
        result = e.what();
    }
    answerLater(world_, 0, [ok, result, done = std::move(done)] {
        if (done) done(ok, result);
    });
}

void InProcessFacebook::showAppRequest(const std::string& message,
                                       std::function<void(FacebookAppRequestResult)> done) {
    FacebookAppRequestResult result;
    try {
        record("showAppRequest", {{"message", message}});
        if (loggedIn_) {
            result.ok = true;
            // The number grows only for requests that succeed: the first gives "req1", and raw
            // then names the same id.
            result.requestId = "req" + std::to_string(++requests_);
            result.raw = "{\"request\":\"" + result.requestId + "\",\"to\":[]}";
        } else {
            result.error = "not logged in";
        }
    } catch (const ServiceError& e) {
        result.error = e.what();
    }
    answerLater(world_, 0, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace platform
