// The rewarded-video and offer-wall advertising service: start-up calls and
// the pause notice, one rewarded video at a time, the offer wall and its
// credits. Every event is raised on the main thread.
//
// A video's life: opened, started, ended, rewarded (only when watched to
// the end), closed; or show failed. The offer wall: opened, closed, show
// failed; a credits request answers with credited or credits failed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event.h"

namespace platform {

enum class AdUnit { RewardedVideo, OfferWall };

const char* adUnitName(AdUnit unit);  // "rewardedVideo", "offerWall"

struct AdError {
    int code = 0;
    std::string description;
};

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void setClientSideCallbacks(bool enabled) = 0;
    virtual void init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void shouldTrackNetworkState(bool track) = 0;
    virtual void validateIntegration() = 0;
    virtual void getOfferwallCredits() = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual void showRewardedVideo() = 0;
    virtual void showOfferwall() = 0;

    // The network's name, as analytics reports where credits came from.
    virtual std::string serviceName() const { return "offerwall"; }

    eng::Event<> rewardedVideoAdOpened, rewardedVideoAdClosed, rewardedVideoAdStarted,
        rewardedVideoAdEnded;
    eng::Event<bool> rewardedVideoAvailabilityChanged;
    // The placement's name; the reward is due.
    eng::Event<const std::string&> rewardedVideoAdRewarded;
    eng::Event<const AdError&> rewardedVideoAdShowFailed;

    eng::Event<> offerwallOpened, offerwallClosed;
    eng::Event<bool> offerwallAvailable;
    eng::Event<const AdError&> offerwallShowFailed, offerwallCreditsFailed;
    // Offer-wall credits as the network reports them ("credits",
    // "totalCredits", as text).
    eng::Event<const std::map<std::string, std::string>&> offerwallAdCredited;
};

}  // namespace platform
