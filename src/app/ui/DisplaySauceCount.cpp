/*
 * Keeps the bar, number and buy button in step with the player's sauce. Sauce events lead to
 * UpdateFill, which compares the sauce with startingSauceCount_, the last settled value: if they
 * are equal it draws at once, otherwise it starts the animate routine. That routine moves the bar
 * from the settled value to the current sauce and stores the new settled value only when it
 * finishes.
 */
#include "app/ui/DisplaySauceCount.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/FLOW.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/component_registry.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/sound/SFXController.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

int currentSauce() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->Sauce() : 0;
}

// A maximum of zero or less counts as a full bar, which avoids the division and hides the buy
// button.
float fillOf(float sauce) {
    const int max = CurrentRemoteSettings().MaxSauce();
    return max > 0 ? sauce / static_cast<float>(max) : 1.0f;
}

}  // namespace

void DisplaySauceCount::awake() {
    if (!countText_ || !fill_) {
        eng::Log::error("[DisplaySauceCount] " + gameObject().name() +
                        " lacks its number or bar; the sauce bar stays hidden");
        gameObject().setActive(false);
        return;
    }
    // Taking the present sauce as settled makes the first UpdateFill draw directly instead of
    // animating up from zero.
    startingSauceCount_ = static_cast<float>(currentSauce());
    subscribe(Save::PlayerData::OnSauceUpdate, [this] { UpdateFill(); });
    subscribe(Save::PlayerData::OnHasUnlimitedSauceUpdate, [this] { UpdateFill(); });
    if (eng::Button* button = buyButton_.get())
        subscribe(button->onClick, [this] { OnClickBuySauce(); });
}

void DisplaySauceCount::UpdateFill() {
    // This check is still needed after awake has refused the parts, since start calls this method
    // too.
    if (!countText_ || !fill_) return;
    if (startingSauceCount_ == static_cast<float>(currentSauce())) {
        showSettled();
        return;
    }
    // The old routine must stop first, or two would write the same bar and number. The new one
    // starts again from the last settled value: 10 to 20, interrupted by a rise to 30, becomes 10
    // to 30.
    if (animation_.running()) stopRoutine(animation_);
    animation_ = startRoutine(animate());
}

void DisplaySauceCount::showSettled() {
    const int sauce = currentSauce();
    const float fill = fillOf(static_cast<float>(sauce));
    fill_->setFillAmount(fill);
    showBuyButton(fill);
    countText_->setText(std::to_string(sauce));
}

// Half full still shows the button: with a maximum of 50 it is there at 25 and gone at 26.
void DisplaySauceCount::showBuyButton(float fill) {
    if (eng::Button* button = buyButton_.get()) button->gameObject().setActive(fill <= 0.5f);
}

eng::Routine DisplaySauceCount::animate() {
    startSauceValue_ = startingSauceCount_;
    double elapsed = 0;
    do {
        elapsed += world().time().deltaTime;
        // The clamp makes the last pass land on exactly 1, however long the frame was; a frame of
        // half a second or more finishes in one pass.
        const float t = static_cast<float>(std::clamp(elapsed / kAnimationSeconds, 0.0, 1.0));
        const float p = curve_ ? curve_->evaluate(t) : t;
        const float target = static_cast<float>(currentSauce());
        // The target is read anew each frame. Without a curve, going from 10 to 30 stands at 20
        // after a quarter of a second.
        fill_->setFillAmount(fillOf(startingSauceCount_ + (target - startingSauceCount_) * p));
        // The number walks one step a frame toward the sauce; the end puts it right.
        startSauceValue_ += startSauceValue_ < target ? 1.0f : -1.0f;
        // The walk depends on the frame rate, not on the distance: from 10 to 100 at 60 frames a
        // second it gets to about 40 before the final text shows 100.
        countText_->setText(std::to_string(static_cast<int>(startSauceValue_)));
        if (elapsed < kAnimationSeconds) co_await eng::nextFrame();
    } while (elapsed < kAnimationSeconds);
    co_await eng::endOfFrame();
    // Reached only by a routine that was not stopped, so an interrupted run leaves the old settled
    // value in place.
    startingSauceCount_ = static_cast<float>(currentSauce());
    countText_->setText(std::to_string(currentSauce()));
    showBuyButton(fillOf(startingSauceCount_));
}

void DisplaySauceCount::OnClickBuySauce() {
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxUIClickOpen)
            pw::SoundManager::sfxController().Play(manifest->sfxUIClickOpen);
    // The tab is chosen before the flow event goes out, so that the shop finds it already set when
    // it opens.
    ScreenIAP::DefaultTab = ScreenIAP::TAB_TYPE::Sauce;
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenIAP", {platform::AnalyticsParameter::text("from_game_location", "sauce_bar")});
    ConstantsApp::SendAttributionEvent("af_iap_open_iap", {{"af_from_game_location", "sauce_bar"}});
}

void DisplaySauceCount::registerType() {
    eng::ComponentRegistry::add<DisplaySauceCount>(
        "DisplaySauceCount",
        [](DisplaySauceCount& w, const nlohmann::json& f, eng::TemplateContext& ctx) {
            // The parts are bound after the build and must be in place before awake, which hides
            // the widget without its label or bar. A missing button only means there is nothing to
            // buy from.
            ctx.afterBuild([&w, &ctx, sauceCountText = eng::jsonString(f, "sauceCountText"),
                            sauceFillImage = eng::jsonString(f, "sauceFillImage"),
                            buySauceButton = eng::jsonString(f, "buySauceButton")] {
                w.setParts(partAt<eng::Label>(ctx, sauceCountText),
                           partAt<eng::Image>(ctx, sauceFillImage),
                           partAt<eng::Button>(ctx, buySauceButton));
            });
        });
}

}  // namespace app
