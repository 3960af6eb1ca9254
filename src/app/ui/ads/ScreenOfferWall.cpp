/*
 * Shows the network's offer wall behind a card and closes once it ends. awake() subscribes first,
 * then start() requests the wall, so its events find their handlers. Opened and closed both go to
 * requestCredits(), the two failure events go to failed(), and every path out meets in
 * closeOnce(). No reward is granted here.
 */
#include "app/ui/ads/ScreenOfferWall.h"

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ads/AdServices.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenOfferWall::awake() {
    pw::Screen::awake();
    ads_ = advertisingOf(world());
    if (!ads_) return;
    adEvents_.subscribe(ads_->offerwallOpened, [this] { requestCredits(); });
    adEvents_.subscribe(ads_->offerwallClosed, [this] {
        requestCredits();
        closeOnce();
    });
    adEvents_.subscribe(ads_->offerwallShowFailed,
                        [this](const platform::AdError& e) { failed("OfferWallOpenFail", e); });
    adEvents_.subscribe(ads_->offerwallCreditsFailed, [this](const platform::AdError& e) {
        failed("OfferWallCreditClaimFail", e);
    });
}

void ScreenOfferWall::start() {
    pw::Screen::start();
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(clickWall ? clickWall->getComponent<eng::Graphic>() : nullptr,
                             nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
    }
    if (ads_)
        ads_->showOfferwall();
    else
        eng::Log::error("[ScreenOfferWall] No advertising service: no offer wall to show");
    ConstantsApp::SendAttributionEvent("af_ad_view", {});
    muteAllSound();
}

void ScreenOfferWall::onDestroy() {
    pw::Screen::onDestroy();
    // The handlers capture this object and use ads_, so they are cleared before the pointer is
    // dropped.
    adEvents_.clear();
    ads_ = nullptr;
    restoreSoundMutes();
}

void ScreenOfferWall::OnClickClose() {
    pw::Screen::OnClickClose();
    // Asked before the close flow is sent, while ads_ is still set: onDestroy() nulls it, and
    // requestCredits() then does nothing.
    requestCredits();
    closeOnce();
}

void ScreenOfferWall::requestCredits() {
    if (ads_) ads_->getOfferwallCredits();
}

// Serves both failure events, told apart by eventName. A failure after the closing began is still
// logged, but closeOnce() sends no second flow.
void ScreenOfferWall::failed(const char* eventName, const platform::AdError& error) {
    ConstantsApp::LogAnalyticsEvent(
        "plugin", eventName,
        {platform::AnalyticsParameter::number("error_code", error.code),
         platform::AnalyticsParameter::text("service", ads_ ? ads_->serviceName() : "")});
    closeOnce();
}

void ScreenOfferWall::closeOnce() {
    // Leaving by the button and the network's closed event can both arrive for one wall; only the
    // first sends OFFER_WALL_CLOSE.
    if (closing_) return;
    closing_ = true;
    ConstantsEvent::dispatchFlow(FLOW::OFFER_WALL_CLOSE);
}

void ScreenOfferWall::registerType() {
    pw::ScreenTypes::add<ScreenOfferWall>(
        "ScreenOfferWall",
        [](ScreenOfferWall& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            ScreenOfferWall* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
