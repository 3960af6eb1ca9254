// Advertising without an ad network: every call is recorded.
#pragma once

#include "platform/CallRecorder.h"
#include "platform/ads/Advertising.h"

namespace platform {

class InProcessAdvertising : public Advertising, public CallRecorder {
public:
    InProcessAdvertising() : CallRecorder("advertising") {}

    void setClientSideCallbacks(bool enabled) override;
    void init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void shouldTrackNetworkState(bool track) override;
    void validateIntegration() override;
    void getOfferwallCredits() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace platform
