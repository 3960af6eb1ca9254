/*
 * Runs one rewarded video from opening to close. awake() subscribes to the service before start()
 * asks for the video, so an answer given during that request is heard. The service's events then
 * drive the flags: started lets update() move the bar, rewarded raises the static reward event
 * that OpenForReward's subscription listens to, and each ending goes through closeOnce().
 * onDestroy() drops the subscriptions and puts the sound back.
 */
#include "app/ui/ads/ScreenAdvertisementMock.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ads/AdServices.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

// The bar fills over this long, then starts again, while the video plays:
// the network does not say how long its video is.
constexpr float kBarLoopSeconds = 3.0f;

std::string serviceName(const platform::Advertising* ads) {
    return ads ? ads->serviceName() : std::string();
}

}  // namespace

// Subscribes before dispatching the open flow, so the handler is in place before the new screen
// asks for its video. There is one static slot: a second call replaces the first opener's handler.
void ScreenAdvertisementMock::OpenForReward(std::function<void()> onReward) {
    oneVideo_ = eventDispatchAdvertisementReward.subscribe([onReward = std::move(onReward)] {
        oneVideo_.reset();
        if (onReward) onReward();
    });
    ConstantsEvent::dispatchFlow(FLOW::ADVERTISEMENT_OPEN);
}

void ScreenAdvertisementMock::awake() {
    pw::Screen::awake();
    ads_ = advertisingOf(world());
    if (!ads_) return;
    adEvents_.subscribe(ads_->rewardedVideoAdRewarded,
                        [this](const std::string&) { RewardedVideoAdRewardedEvent(); });
    adEvents_.subscribe(ads_->rewardedVideoAdShowFailed, [this](const platform::AdError& error) {
        RewardedVideoAdShowFailedEvent(error);
    });
    adEvents_.subscribe(ads_->rewardedVideoAdStarted, [this] { playing_ = true; });
    // The viewer left the network's video before its reward: nothing is
    // due, and this card would otherwise wait for a video that is gone.
    adEvents_.subscribe(ads_->rewardedVideoAdClosed, [this] {
        playing_ = false;
        if (!rewarded_) closeOnce();
    });
}

void ScreenAdvertisementMock::start() {
    pw::Screen::start();
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(clickWall ? clickWall->getComponent<eng::Graphic>() : nullptr,
                             nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
    }
    if (playingBar) playingBar->setFillAmount(0);
    if (ads_) {
        ads_->showRewardedVideo();
    } else {
        // Without a service no event can close the card; it stays until OnClickClose().
        eng::Log::error("[ScreenAdvertisementMock] No advertising service: no video to show");
    }
    ConstantsApp::SendAttributionEvent("af_ad_view", {});
    muteAllSound();
}

void ScreenAdvertisementMock::update() {
    if (!playing_ || !playingBar) return;
    // Unscaled time keeps the bar moving when the game's time scale is changed. The sum grows on
    // and fmod folds it: 7.5 s played leaves 1.5 of 3, a half-full bar.
    playedSeconds_ += world().time().unscaledDeltaTime;
    playingBar->setFillAmount(std::fmod(playedSeconds_, kBarLoopSeconds) / kBarLoopSeconds);
}

void ScreenAdvertisementMock::onDestroy() {
    pw::Screen::onDestroy();
    // The service's handlers capture this object, so they go with it.
    unsubscribeService();
    // The opener's one-video handler ends with this video.
    oneVideo_.reset();
    restoreSoundMutes();
}

void ScreenAdvertisementMock::unsubscribeService() {
    adEvents_.clear();
    ads_ = nullptr;
}

void ScreenAdvertisementMock::RewardedVideoAdRewardedEvent() {
    // A reward that arrives after the screen began closing is ignored, and so is a repeated one.
    // The flag is set before the raise, so a handler that leads back here finds it set.
    if (rewarded_ || closing_) return;
    rewarded_ = true;
    eventDispatchAdvertisementReward.raise();
    closeOnce();
}

void ScreenAdvertisementMock::RewardedVideoAdShowFailedEvent(const platform::AdError& error) {
    if (closing_) return;
    eng::Log::info("Video show failed: " + error.description);
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "VideoAdShowFail",
        {platform::AnalyticsParameter::number("error_code", error.code),
         platform::AnalyticsParameter::text("service", serviceName(ads_))});
    // The prompt's action is static and can outlive this screen, so it holds a Ref and checks it
    // rather than a bare pointer. The screen is not closed here; that waits for the player's
    // continue.
    eng::Ref<ScreenAdvertisementMock> self(this);
    ScreenPromptContinue::OnContinueAction = [self] {
        if (ScreenAdvertisementMock* screen = self.get()) screen->OnContinueAction();
    };
    ScreenPromptContinue::PromptMessage = I18n::GetString(kUnavailableKey);
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

void ScreenAdvertisementMock::OnContinueAction() {
    closeOnce();
}

void ScreenAdvertisementMock::OnClickClose() {
    // Left before the network said the video was watched: nothing is due.
    pw::Screen::OnClickClose();
    closeOnce();
}

void ScreenAdvertisementMock::closeOnce() {
    // Reward, network close, continue and the close button can overlap; the first one sends the
    // flow and later ones return here.
    if (closing_) return;
    closing_ = true;
    ConstantsEvent::dispatchFlow(FLOW::ADVERTISEMENT_CLOSE);
}

void ScreenAdvertisementMock::registerType() {
    pw::ScreenTypes::add<ScreenAdvertisementMock>(
        "ScreenAdvertisementMock",
        [](ScreenAdvertisementMock& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "playingBar", s.playingBar);
            ScreenAdvertisementMock* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

void ScreenAdvertisementMock::resetForTests() {
    eventDispatchAdvertisementReward.clear();
    oneVideo_.reset();
}

}  // namespace app
