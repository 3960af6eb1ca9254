// The rewarded-video and offer-wall advertising service: start-up calls and
// the pause notice, and the offer wall's credits. Showing videos joins later.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event.h"

namespace platform {

enum class AdUnit { RewardedVideo, OfferWall };

const char* adUnitName(AdUnit unit);  // "rewardedVideo", "offerWall"

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void setClientSideCallbacks(bool enabled) = 0;
    virtual void init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void shouldTrackNetworkState(bool track) = 0;
    virtual void validateIntegration() = 0;
    virtual void getOfferwallCredits() = 0;
    virtual void onApplicationPause(bool paused) = 0;

    // The network's name, as analytics reports where credits came from.
    virtual std::string serviceName() const { return "offerwall"; }
    // Offer-wall credits as the network reports them ("credits",
    // "totalCredits", as text), raised on the main thread.
    eng::Event<const std::map<std::string, std::string>&> offerwallAdCredited;
};

}  // namespace platform
