/*
 * Plays out rewarded videos and the offer wall by raising the events of the advertising interface.
 * Show and credits requests are recorded, then answered through answerLater, so a handler may run
 * inside the call when there is no world. The scheduled callbacks hold alive_ weakly and do
 * nothing once the object is gone. Offer-wall visits add to pendingCredits_, which a later credits
 * request moves into totalCredits_.
 */
#include "platform/ads/InProcessAdvertising.h"

#include <utility>

#include "platform/LaterAnswer.h"

namespace platform {

namespace {
const char* flag(bool b) {
    return b ? "true" : "false";
}
}  // namespace

const char* adUnitName(AdUnit unit) {
    return unit == AdUnit::RewardedVideo ? "rewardedVideo" : "offerWall";
}

InProcessAdvertising::~InProcessAdvertising() {
    *alive_ = false;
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
    std::weak_ptr<bool> alive = alive_;
    answerLater(world_, 0, [this, alive] {
        if (alive.expired()) return;
        if (creditsFailure_) {
            // Cleared before the event is raised, so a handler that asks again does not meet the
            // same failure. Pending credits stay for the next request.
            const AdError error = *std::exchange(creditsFailure_, std::nullopt);
            offerwallCreditsFailed.raise(error);
            return;
        }
        if (pendingCredits_ <= 0) return;
        // Starting from zero, 30 credits and then 20 report totals of "30" and "50". Pending is
        // emptied before raising, so a request made by a handler cannot pay the same credits
        // twice.
        const int credits = std::exchange(pendingCredits_, 0);
        totalCredits_ += credits;
        offerwallAdCredited.raise({{"credits", std::to_string(credits)},
                                   {"totalCredits", std::to_string(totalCredits_)}});
    });
}

void InProcessAdvertising::onApplicationPause(bool paused) {
    record("onApplicationPause", {{"paused", flag(paused)}});
}

void InProcessAdvertising::showRewardedVideo() {
    record("showRewardedVideo");
    std::weak_ptr<bool> alive = alive_;
    if (videoFailure_) {
        AdError error = *std::exchange(videoFailure_, std::nullopt);
        answerLater(world_, 0, [this, alive, error] {
            if (!alive.expired()) rewardedVideoAdShowFailed.raise(error);
        });
        return;
    }
    // Each show has its own Playing, shared with its callbacks, so a video closed early skips its
    // pending steps without affecting another show.
    auto video = std::make_shared<Playing>();
    playing_ = video;
    answerLater(world_, 0, [this, alive, video] {
        if (alive.expired() || video->over) return;
        rewardedVideoAdOpened.raise();
        rewardedVideoAdStarted.raise();
        answerAfter(world_, videoSeconds_, [this, alive, video] {
            if (alive.expired() || video->over) return;
            rewardedVideoAdEnded.raise();
            rewardedVideoAdRewarded.raise(kPlacement);
            finishVideo(video);
        });
    });
}

void InProcessAdvertising::closeVideo() {
    if (playing_) finishVideo(playing_);
}

void InProcessAdvertising::finishVideo(const std::shared_ptr<Playing>& video) {
    // Must come before the reset: closeVideo passes playing_ itself by reference, so the reset
    // would empty this pointer too.
    video->over = true;
    if (playing_ == video) playing_.reset();
    rewardedVideoAdClosed.raise();
}

void InProcessAdvertising::showOfferwall() {
    record("showOfferwall");
    std::weak_ptr<bool> alive = alive_;
    answerLater(world_, 0, [this, alive] {
        if (alive.expired()) return;
        if (offerwallFailure_) {
            const AdError error = *std::exchange(offerwallFailure_, std::nullopt);
            offerwallShowFailed.raise(error);
            return;
        }
        // Put aside before the opened event, so a handler requesting credits at once finds them.
        if (creditsPerVisit_ > 0) pendingCredits_ += creditsPerVisit_;
        offerwallOpened.raise();
    });
}

}  // namespace platform
