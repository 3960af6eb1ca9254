/*
 * Runs the bar that shows coins, diamonds, level and experience and opens the settings, avatar and
 * shop screens. awake subscribes to the player's update events and start draws the first values;
 * later updates start routines that count a number or fill the experience bar over several frames.
 * The flag...Init fields separate that first, immediate drawing from the animated ones. Amounts
 * held back are subtracted from what is shown, not from what the player owns. The experience
 * routine does more than draw: when the bar is full it raises the player's level and queues the
 * reward.
 */
#include "app/ui/currency/ScreenInventoryDisplay.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/DateTime.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/GameData.h"
#include "app/data/save/PlayerData.h"
#include "app/economy/Progression.h"
#include "app/ui/ScreenIAP.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

Save::PlayerData* barPlayer() {
    return Database::PlayerData();
}

// The whole text has to be a number. A missing label, an empty text or one such as "1,250" gives
// 0, and a count would then start from 0.
int shownNumber(const eng::Label* label) {
    if (!label) return 0;
    const std::string& text = label->text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void setScaleX(eng::GameObject* bar, float x) {
    if (!bar) return;
    eng::Vec3 scale = bar->transform().localScale();
    scale.x = x;
    bar->transform().setLocalScale(scale);
}

float scaleX(const eng::GameObject* bar) {
    return bar ? bar->transform().localScale().x : 0.0f;
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool sameDay(const DateTime& a, const DateTime& b) {
    const auto ca = a.civil();
    const auto cb = b.civil();
    return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

void openShop(ScreenIAP::TAB_TYPE tab, const char* from) {
    // The tab is chosen before the flow opens the shop, so it is set when the shop comes up.
    ScreenIAP::DefaultTab = tab;
    ConstantsEvent::dispatchFlow(FLOW::IAP_MENU_OPEN);
    ConstantsApp::LogAnalyticsEvent(
        "iap", "OpenIAP", {platform::AnalyticsParameter::text("from_game_location", from)});
    ConstantsApp::SendAttributionEvent("af_iap_open_iap", {{"af_from_game_location", from}});
}

}  // namespace

void ScreenInventoryDisplay::awake() {
    // No base step: the bar neither blocks the hub nor hears the back key.
    world().setService(this);
    subscribe(Save::PlayerData::OnCoinUpdate, [this] { onCoins(); });
    subscribe(Save::PlayerData::OnDiamondUpdate, [this] { onDiamonds(); });
    subscribe(Save::PlayerData::OnExpUpdate, [this] { onExp(); });
}

void ScreenInventoryDisplay::onDestroy() {
    shouldAnimateNotification = false;
    // Another bar may have registered itself since; only this bar's own entry is removed.
    if (world().service<ScreenInventoryDisplay>() == this)
        world().setService<ScreenInventoryDisplay>(nullptr);
}

// Sets the amounts anew instead of adding to earlier ones, and takes a negative one as 0. With 500
// coins and 200 held, the bar shows 300 until ReleaseHeld.
void ScreenInventoryDisplay::HoldBack(int coins, int diamonds) {
    heldCoins_ = std::max(0, coins);
    heldDiamonds_ = std::max(0, diamonds);
    // Shown at once: holding back is no change to count.
    const Save::PlayerData* p = barPlayer();
    if (!p) return;
    // Before the first drawing there is nothing to correct, as onCoins subtracts the held amount
    // itself.
    if (flagCoinsInit && coinCountText) {
        // A count still running would go on writing towards its old target over the new text.
        stopRoutine(coinCount_);
        coinCountText->setText(std::to_string(p->Coins() - heldCoins_));
    }
    if (flagDiamondsInit && diamondCountText) {
        stopRoutine(diamondCount_);
        diamondCountText->setText(std::to_string(p->Diamonds() - heldDiamonds_));
    }
}

void ScreenInventoryDisplay::ReleaseHeld(bool diamonds) {
    int& held = diamonds ? heldDiamonds_ : heldCoins_;
    if (held == 0) return;
    // Cleared before the update call, which subtracts the held amount again. With 200 of 500 coins
    // held, the label then counts from 300 up to 500.
    held = 0;
    if (diamonds)
        onDiamonds();
    else
        onCoins();
}

void ScreenInventoryDisplay::start() {
    pw::Screen::start();
    if (TransitionManager* transitions = world().service<TransitionManager>())
        transitions->TransitionScreenIntoViewFromDirection(&gameObject(), TransitionDir::Up,
                                                           nullptr, true);
    if (coinEarnGlow) coinEarnGlow->setActive(false);
    if (diamondEarnGlow) diamondEarnGlow->setActive(false);
    onCoins();
    onDiamonds();
    onExp();
    if (avatarBadge) {
        avatarBadge->setActive(false);
        // The template's own scale is kept as the base of the pulse in update. Its x serves for
        // both axes.
        badgeScale_ = avatarBadge->transform().localScale().x;
    }
    const bool hubOpen = pw::Screens::ScreenManager::IsScreenOpen(
        ScreenAssets::defaultDescriptor(ScreenKey::MainHubScreen).ScreenID());
    if (avatarButtonObj) avatarButtonObj->setActive(hubOpen);
    const GameData* game = Database::GameData();
    // The badge shows only over the hub, and only if the avatar screen was not opened on today's
    // UTC date.
    if (hubOpen && avatarBadge && game &&
        !sameDay(game->AvatarCustomizeLastOpened(), DateTime::UtcNow())) {
        avatarBadge->setActive(true);
        shouldAnimateNotification = true;
    }
}

void ScreenInventoryDisplay::update() {
    if (!shouldAnimateNotification || !avatarBadge) return;
    badgeTime_ += world().time().deltaTime;
    if (badgeTime_ >= 1.0f) badgeTime_ = 0;
    // A soft pulse: up and back once a second.
    const float t = badgeTime_ < 0.5f ? badgeTime_ * 2 : (1 - badgeTime_) * 2;
    // At 0.25 s t is 0.5 and the badge is 0.075 above its base scale; at 0.5 s it peaks at 0.15
    // above, and at 0.75 s it is back to 0.075.
    const float s = badgeScale_ + t * 0.15f;
    avatarBadge->transform().setLocalScale({s, s, 1});
}

void ScreenInventoryDisplay::Close() {
    eng::Ref<ScreenInventoryDisplay> self(this);
    auto finish = [self] {
        // The base step is called by name; this class's own Close would start the slide again.
        if (auto* bar = self.get()) bar->pw::Screen::Close();
    };
    TransitionManager* transitions = world().service<TransitionManager>();
    if (!transitions) {
        finish();
        return;
    }
    transitions->TransitionScreenInDirection(&gameObject(), TransitionDir::Up, std::move(finish),
                                             true);
}

void ScreenInventoryDisplay::onCoins() {
    const Save::PlayerData* p = barPlayer();
    if (!p || !coinCountText) return;
    // The first value appears at once, with no count and no glow.
    if (!flagCoinsInit) {
        coinCountText->setText(std::to_string(p->Coins() - heldCoins_));
        flagCoinsInit = true;
        return;
    }
    // One count at a time per label: the old routine is stopped, and the new one goes on from the
    // number it left on the label.
    stopRoutine(coinCount_);
    coinCount_ = startRoutine(count(coinCountText, coinEarnGlow, p->Coins() - heldCoins_));
}

void ScreenInventoryDisplay::onDiamonds() {
    const Save::PlayerData* p = barPlayer();
    if (!p || !diamondCountText) return;
    if (!flagDiamondsInit) {
        diamondCountText->setText(std::to_string(p->Diamonds() - heldDiamonds_));
        flagDiamondsInit = true;
        return;
    }
    stopRoutine(diamondCount_);
    diamondCount_ =
        startRoutine(count(diamondCountText, diamondEarnGlow, p->Diamonds() - heldDiamonds_));
}

// Steps the label by one each frame, up or down, for at most kCountSeconds and then jumps to the
// target. If 60 frames fit in that time, a change from 250 to 500 counts to 310 and ends on 500.
// The target is fixed at the start; a later change needs a new routine.
eng::Routine ScreenInventoryDisplay::count(eng::Label* label, eng::GameObject* glow, int target) {
    if (glow) glow->setActive(true);
    int shown = shownNumber(label);
    const double until = world().time().time + kCountSeconds;
    while (shown != target && world().time().time < until) {
        shown += shown < target ? 1 : -1;
        label->setText(std::to_string(shown));
        co_await eng::nextFrame();
    }
    label->setText(std::to_string(target));
    if (glow) glow->setActive(false);
}

float ScreenInventoryDisplay::xpFill() const {
    Save::PlayerData* p = barPlayer();
    if (!p) return 0;
    const int level = p->Level();
    eng::Log::info("Experience Needed: " + std::to_string(economy::ExpNeeded(level)));
    return economy::ExpFill(p->Exp(), level);
}

void ScreenInventoryDisplay::showLevel(int level) {
    if (currentLevel) currentLevel->setText(std::to_string(level));
    if (nextLevel) nextLevel->setText(std::to_string(level + 1));
}

void ScreenInventoryDisplay::onExp() {
    Save::PlayerData* p = barPlayer();
    if (!p) return;
    // Only the first call sets the bar directly. Later ones leave the drawing, and a possible
    // level-up, to fillRun.
    if (!flagExpInit) {
        showLevel(p->Level());
        setScaleX(xpBar, xpFill());
        flagExpInit = true;
        return;
    }
    eng::Log::info("OnExpUpdate");
    startRoutine(fillRun());
}

eng::Routine ScreenInventoryDisplay::fillRun() {
    co_await eng::waitSeconds(kFillDelaySeconds);
    // Read after the delay, so experience gained during the wait is part of this fill.
    const float target = xpFill();
    const float from = scaleX(xpBar);
    if (target > 0) CollectionFeedback::play("sfxMeterFill");
    const double begin = world().time().time;
    for (;;) {
        // The share of kFillSeconds that has passed. Going from 0.2 to 0.8, the bar stands at 0.5
        // at the halfway point.
        const float t = static_cast<float>((world().time().time - begin) / kFillSeconds);
        if (t >= 1) break;
        setScaleX(xpBar, from + (target - from) * t);
        co_await eng::nextFrame();
    }
    // The loop ends without drawing its last step, so the exact target is set here. The level-up
    // test below depends on it.
    setScaleX(xpBar, target);
    // The player is fetched again, since frames have passed since the routine began.
    Save::PlayerData* p = barPlayer();
    if (p && scaleX(xpBar) >= 1.0f) {
        setScaleX(xpBar, 0);
        // A full bar is worth one level, and the reward is that of the new level: from 4 to 5 it
        // is the reward for 5. Experience is then set to 0, so none carries over.
        const int level = p->Level() + 1;
        p->setLevel(level);
        showLevel(level);
        const economy::LevelReward reward = economy::LevelUpReward(level);
        // The reward is handed over before the flow at the end of this block opens the screen that
        // shows it.
        ScreenProgressionRewards::InitRewards(reward.type, {reward.amount},
                                              PROGRESSION_TYPE::MILESTONE_REWARD);
        p->setExp(0);
        ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
    }
    co_await eng::waitSeconds(kAfterFillSeconds);
    // Raised at the end of each completed run, with or without a level-up.
    OnExpBarFinishUpdate.raise();
}

void ScreenInventoryDisplay::OnClickSettings() {
    playSound(pw::ScreenSound::ClickOpen);
    ConstantsEvent::dispatchFlow(FLOW::SETTINGS_OPEN);
}

void ScreenInventoryDisplay::OnClickAvatarButton() {
    playSound(pw::ScreenSound::ClickOpen);
    shouldAnimateNotification = false;
    if (avatarBadge) avatarBadge->setActive(false);
    // Records the visit, which is the date that start compares with today when it decides on the
    // badge.
    if (GameData* game = Database::GameData()) game->SetAvatarCustomizeLastOpenedToday();
    ConstantsEvent::dispatchFlow(FLOW::AVATAR_CUSTOMIZE_OPEN);
}

void ScreenInventoryDisplay::OnClickBuyDiamonds() {
    playSound(pw::ScreenSound::ClickOpen);
    openShop(ScreenIAP::TAB_TYPE::Diamond, "top_bar_diamonds");
}

void ScreenInventoryDisplay::OnClickBuyCoins() {
    playSound(pw::ScreenSound::ClickOpen);
    // The coin button leads to the Special tab; the location text tells the two shop buttons apart
    // in the analytics.
    openShop(ScreenIAP::TAB_TYPE::Special, "top_bar_coins");
}

void ScreenInventoryDisplay::registerType() {
    pw::ScreenTypes::add<ScreenInventoryDisplay>(
        "ScreenInventoryDisplay",
        [](ScreenInventoryDisplay& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "coins", s.coinCountText);
            bindRef(ctx, f, "diamonds", s.diamondCountText);
            bindRef(ctx, f, "coinGlow", s.coinEarnGlow);
            bindRef(ctx, f, "diamondGlow", s.diamondEarnGlow);
            bindRef(ctx, f, "xpBar", s.xpBar);
            bindRef(ctx, f, "currentLevel", s.currentLevel);
            bindRef(ctx, f, "nextLevel", s.nextLevel);
            // The avatarButton key is used twice: here for the object that start shows or hides
            // with the hub, and below for its click.
            bindRef(ctx, f, "avatarButton", s.avatarButtonObj);
            bindRef(ctx, f, "avatarBadge", s.avatarBadge);
            auto* self = &s;
            wireClick(ctx, f, "settingsButton", [self] { self->OnClickSettings(); });
            wireClick(ctx, f, "avatarButton", [self] { self->OnClickAvatarButton(); });
            wireClick(ctx, f, "buyDiamondsButton", [self] { self->OnClickBuyDiamonds(); });
            wireClick(ctx, f, "buyCoinsButton", [self] { self->OnClickBuyCoins(); });
        });
}

}  // namespace app
