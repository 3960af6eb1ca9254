// The rewarded-video and offer-wall advertising service: start-up calls and
// the pause notice. Showing videos and the credit events join later.
#pragma once

#include <string>
#include <vector>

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
};

}  // namespace platform
