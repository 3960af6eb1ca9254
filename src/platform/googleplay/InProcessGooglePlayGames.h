// Google Play Games without a phone: play services are present unless told
// otherwise; activations are recorded.
#pragma once

#include "platform/CallRecorder.h"
#include "platform/googleplay/GooglePlayGames.h"

namespace platform {

class InProcessGooglePlayGames : public GooglePlayGames, public CallRecorder {
public:
    InProcessGooglePlayGames() : CallRecorder("googlePlayGames") {}

    bool playServicesAvailable() const override { return available_; }
    void activate(const GamesSignInConfig& config) override {
        record("activate",
               {{"requestIdToken", config.requestIdToken ? "true" : "false"},
                {"requestServerAuthCode", config.requestServerAuthCode ? "true" : "false"}});
    }

    void setPlayServicesAvailable(bool available) { available_ = available; }

private:
    bool available_ = true;
};

}  // namespace platform
