// Advertising without an ad network: every call is recorded, and the video
// and the offer wall play out through the frames of the world it is given
// (at once, inside the call, without one).
//
// A shown video opens and starts on the next frame and, `videoSeconds`
// later, ends, rewards and closes, unless closeVideo() came first (closed,
// no reward) or the next show is set to fail (show failed with that code).
// The offer wall opens on the next frame; each visit that opens stands for
// one offer completed there, worth `offerwallCreditsPerVisit` credits (0
// unless set). A credits request credits what the visits and
// addOfferwallCredits() put aside (nothing is raised when none waits) or
// fails when told to.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/CallRecorder.h"
#include "platform/ads/Advertising.h"

namespace eng {
class World;
}

namespace platform {

class InProcessAdvertising : public Advertising, public CallRecorder {
public:
    static constexpr const char* kPlacement = "DefaultRewardedVideo";

    InProcessAdvertising() : CallRecorder("advertising") {}
    ~InProcessAdvertising() override;

    void setWorld(eng::World* world) { world_ = world; }
    void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }
    // The next show fails with this error instead of playing.
    void failNextVideo(AdError error) { videoFailure_ = std::move(error); }
    void failNextOfferwall(AdError error) { offerwallFailure_ = std::move(error); }
    void failNextCredits(AdError error) { creditsFailure_ = std::move(error); }
    void addOfferwallCredits(int credits) { pendingCredits_ += credits; }
    void setOfferwallCreditsPerVisit(int credits) { creditsPerVisit_ = credits; }
    // The viewer leaves the playing video before its end.
    void closeVideo();
    bool videoPlaying() const { return playing_ != nullptr; }

    void setClientSideCallbacks(bool enabled) override;
    void init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void shouldTrackNetworkState(bool track) override;
    void validateIntegration() override;
    void getOfferwallCredits() override;
    void onApplicationPause(bool paused) override;
    void showRewardedVideo() override;
    void showOfferwall() override;
    std::string serviceName() const override { return "in-process"; }

private:
    struct Playing {
        bool over = false;
    };
    void finishVideo(const std::shared_ptr<Playing>& video);

    eng::World* world_ = nullptr;
    double videoSeconds_ = 3.0;
    std::optional<AdError> videoFailure_, offerwallFailure_, creditsFailure_;
    int pendingCredits_ = 0;
    int creditsPerVisit_ = 0;
    int totalCredits_ = 0;
    std::shared_ptr<Playing> playing_;
    // Cleared when this goes, so a late frame answers nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
