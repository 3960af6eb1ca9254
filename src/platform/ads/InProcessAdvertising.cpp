#include "platform/ads/InProcessAdvertising.h"

namespace platform {

namespace {
const char* flag(bool b) {
    return b ? "true" : "false";
}
}  // namespace

const char* adUnitName(AdUnit unit) {
    return unit == AdUnit::RewardedVideo ? "rewardedVideo" : "offerWall";
}

void InProcessAdvertising::setClientSideCallbacks(bool enabled) {
    record("setClientSideCallbacks", {{"enabled", flag(enabled)}});
}

void InProcessAdvertising::init(const std::string& appKey, const std::vector<AdUnit>& units) {
    Params params{{"appKey", appKey}};
    for (AdUnit u : units)
        params.emplace_back("adUnit", adUnitName(u));
    record("init", std::move(params));
}

void InProcessAdvertising::shouldTrackNetworkState(bool track) {
    record("shouldTrackNetworkState", {{"track", flag(track)}});
}

void InProcessAdvertising::validateIntegration() {
    record("validateIntegration");
}

void InProcessAdvertising::getOfferwallCredits() {
    record("getOfferwallCredits");
}

void InProcessAdvertising::onApplicationPause(bool paused) {
    record("onApplicationPause", {{"paused", flag(paused)}});
}

}  // namespace platform
