/*
 * Takes a typed code from submit to reward or error prompt. OnSubmitClick locks the field and
 * picks the promo or the coupon request; ajaxPost waits for the answer and calls one of two
 * callbacks, which lead to onAccepted or displayError. validating_ is true from the submit until
 * one of those two runs, and it blocks a second submit meanwhile. Callbacks that may run after the
 * screen is gone hold an eng::Ref and check it first. closing_ is set once by Close and never
 * cleared.
 */
#include "app/ui/coupons/ScreenCoupons.h"

#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/network/GameServer.h"
#include "app/network/NodeServer.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/ScreenPromptContinue.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/coupons/CouponReply.h"
#include "app/ui/coupons/CouponService.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "platform/http/HttpWorker.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenCoupons::start() {
    pw::Screen::start();
    if (inputField) inputField->setCharacterLimit(kMaxCodeLength);
    if (TransitionManager* transitions = world().service<TransitionManager>())
        transitions->TransitionScreenIntoViewFromDirection(trayGO, TransitionDir::Down, nullptr,
                                                           true);
}

void ScreenCoupons::update() {
    if (focusFrame) {
        const bool typing = inputField && inputField->focused();
        // The frame is switched only when its state differs from the field's focus, not on every
        // update.
        if (focusFrame->activeSelf() != typing) focusFrame->setActive(typing);
    }
    eng::RectTransform* tray = trayGO ? trayGO->transform().asRect() : nullptr;
    if (!tray) return;
    const float keyboard = KeyboardHeight ? KeyboardHeight() : 0.f;
    eng::Vec2 at = tray->anchoredPosition();
    // A height of 320 puts the tray at y 320; a missing hook, zero or a negative height puts it at
    // 0. x keeps its value.
    at.y = keyboard > 0.f ? keyboard : 0.f;
    tray->setAnchoredPosition(at);
}

void ScreenCoupons::onDestroy() {
    // onAccepted and displayError clear the flag before they close the overlay, so the overlay is
    // closed here only when a check was still running.
    if (validating_) {
        validating_ = false;
        ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    }
}

void ScreenCoupons::Close() {
    if (closing_) return;
    closing_ = true;
    TransitionManager* transitions = world().service<TransitionManager>();
    const ScreenAssets* assets = world().service<ScreenAssets>();
    const bool avatarOpen =
        assets && pw::Screens::ScreenManager::IsScreenOpen(
                      assets->descriptor(ScreenKey::AvatarCustomizeScreen).ScreenID());
    // With the avatar screen open, or with nothing to slide or no one to slide it, the screen
    // closes at once without the transition.
    if (!transitions || !trayGO || avatarOpen) {
        pw::Screen::Close();
        return;
    }
    eng::Ref<ScreenCoupons> self(this);
    transitions->TransitionScreenInDirection(
        trayGO, TransitionDir::Down,
        [self] {
            // The qualified call goes straight to the base step. A plain Close would come back to
            // the override above and stop at closing_.
            if (ScreenCoupons* screen = self.get()) screen->pw::Screen::Close();
        },
        true);
}

void ScreenCoupons::OnClickClose() {
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::COUPON_CLOSE);
}

std::string ScreenCoupons::inputText() const {
    return inputField ? inputField->text() : std::string();
}

void ScreenCoupons::setInputEnabled(bool on) {
    if (!inputField) return;
    // Editing ends before the field is locked, so it does not keep the focus while a code is
    // checked.
    if (!on) inputField->endEdit();
    inputField->setInteractable(on);
}

void ScreenCoupons::OnSubmitClick() {
    // The code is copied before the field is locked, and the copy is what gets checked.
    const std::string code = inputText();
    if (code.empty() || validating_) return;
    validating_ = true;
    // The message is set before the flow that opens the overlay, so it is in place when the
    // overlay comes up.
    ScreenLoading::Message = I18n::GetString("coupon_validating");
    ConstantsEvent::dispatchFlow(FLOW::LOADING_OPEN);
    setInputEnabled(false);
    if (!checkPromoCode(code)) checkCouponCode(code);
}

// Returns whether the code is in the promo table, not whether the service accepted it. On false
// nothing has been started, and OnSubmitClick goes on to the coupon path.
bool ScreenCoupons::checkPromoCode(const std::string& code) {
    const std::optional<PromoReward> promo = findPromo(code);
    if (!promo) return false;
    eng::Log::info("[ScreenCoupons] Checking a promotional code");
    eng::Ref<ScreenCoupons> self(this);
    startRoutine(ajaxPost(
        CouponService::promoUrl(NodeServer::BaseAddress(), code, GameServer::UserId()),
        [self, promo](const platform::HttpResponse& r) {
            if (ScreenCoupons* s = self.get()) s->onReply(r, promo);
        },
        [self](const std::string&) {
            if (ScreenCoupons* s = self.get()) s->displayError("coupon_error_connection");
        }));
    return true;
}

void ScreenCoupons::checkCouponCode(const std::string& code) {
    eng::Log::info("[ScreenCoupons] Checking a coupon code");
    eng::Ref<ScreenCoupons> self(this);
    startRoutine(ajaxPost(
        CouponService::couponUrl(NodeServer::BaseAddress(), code, GameServer::UserId()),
        [self](const platform::HttpResponse& r) {
            if (ScreenCoupons* s = self.get()) s->onReply(r, std::nullopt);
        },
        [self](const std::string&) {
            if (ScreenCoupons* s = self.get()) s->displayError("coupon_error_connection");
        }));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references to the caller's temporaries would dangle by then. Any HTTP answer, error statuses
// included, goes to success, and only a missing one goes to error.
eng::Routine ScreenCoupons::ajaxPost(std::string url,
                                     std::function<void(const platform::HttpResponse&)> success,
                                     std::function<void(const std::string&)> error) {
    std::shared_future<platform::HttpResponse> answer = CouponService::get(url);
    co_await platform::untilReady(answer);
    // The reference stays valid because answer keeps the shared state alive until the routine
    // ends.
    const platform::HttpResponse& response = answer.get();
    if (!response.received) {
        eng::Log::info("[ScreenCoupons] No answer from the coupon service: " + response.error);
        if (error) error(response.error);
        co_return;
    }
    if (success) success(response);
}

void ScreenCoupons::onReply(const platform::HttpResponse& response,
                            std::optional<PromoReward> promo) {
    const CouponVerdict verdict = readCouponReply(response);
    if (verdict.outcome != CouponOutcome::Accepted) {
        eng::Log::info("[ScreenCoupons] The code was refused: " + verdict.why);
        displayError(couponErrorKey(verdict.outcome));
        return;
    }
    // The promo table comes first, then the reward in the reply, then the default. An accepted
    // "CHEFSTART" pays 250 coins whatever the reply names, and an accepted coupon without a
    // payable reward pays 10 diamonds.
    onAccepted(promo ? *promo : verdict.reward.value_or(kDefaultCouponReward));
}

void ScreenCoupons::onAccepted(PromoReward reward) {
    eng::Log::info("[ScreenCoupons] The code was accepted: " + std::to_string(reward.value) + " " +
                   rewardTypeName(reward.type));
    // Cleared before any flow is dispatched: giveReward asks for this screen to close, and
    // onDestroy would close the overlay a second time if the flag were still set.
    validating_ = false;
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    giveReward(reward.type, reward.value);
    setInputEnabled(true);
    ConstantsApp::LogAnalyticsEvent(
        "coupon", "CouponValidated",
        {platform::AnalyticsParameter::text("code", inputText()),
         platform::AnalyticsParameter::text("user", GameServer::UserId())});
}

void ScreenCoupons::giveReward(REWARD_TYPE type, int value) {
    // The reveal screen is given its reward before the flow opens it, and it opens before this
    // screen is asked to close.
    ScreenProgressionRewards::InitRewards(type, {value}, PROGRESSION_TYPE::OFFER_REWARD);
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    ConstantsEvent::dispatchFlow(FLOW::COUPON_CLOSE);
}

// Takes a text key, not a finished message. The field stays locked while the prompt is up;
// onErrorClosed unlocks it when the player continues.
void ScreenCoupons::displayError(const std::string& key) {
    validating_ = false;
    ConstantsEvent::dispatchFlow(FLOW::LOADING_CLOSE);
    ScreenPromptContinue::PromptMessage = I18n::GetString(key);
    eng::Ref<ScreenCoupons> self(this);
    // The action is static and can outlive this screen, hence the checked reference.
    ScreenPromptContinue::OnContinueAction = [self] {
        if (ScreenCoupons* s = self.get()) s->onErrorClosed();
    };
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_CONTINUE_OPEN);
}

// The refused code is still in the field, as nothing clears it, so the player can correct it and
// the event can report it.
void ScreenCoupons::onErrorClosed() {
    setInputEnabled(true);
    ConstantsApp::LogAnalyticsEvent("coupon", "CouponErrored",
                                    {platform::AnalyticsParameter::text("code", inputText())});
}

void ScreenCoupons::registerType() {
    pw::ScreenTypes::add<ScreenCoupons>(
        "ScreenCoupons", [](ScreenCoupons& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // These names are keys of the screen's template, so a change here needs the same
            // change there.
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "inputField", s.inputField);
            bindRef(ctx, f, "focusFrame", s.focusFrame);
            ScreenCoupons* self = &s;
            wireClick(ctx, f, "submitButton", [self] { self->OnSubmitClick(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
