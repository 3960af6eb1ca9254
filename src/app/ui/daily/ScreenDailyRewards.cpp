/*
 * Shows the coming daily rewards and pays today's through a coin flight. start() fills the cards
 * and fixes whether the reward is due; CollectDailyReward() and DispatchAdvertisementReward() each
 * log the claim, restart the timer and call SpawnEffect(), with multiplier 1 or 2. The first flyer
 * runs grant() and closeAfterGrant() when it lands, while onDestroy() calls grant() if the popup
 * goes earlier. The flags payoutStarted_, granted_ and closed_ let these paths meet without paying
 * or closing twice.
 */
#include "app/ui/daily/ScreenDailyRewards.h"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/ads/AdServices.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/daily/DailyRewardCycle.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "pw/cloud/Cloud.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// From today's card towards the currency bar's coin or diamond counter.
constexpr eng::Vec2 kFlightStart{-300, 50};
// The currency bar's coin and diamond counters.
constexpr float kCoinEndX = -70;
constexpr float kDiamondEndX = 190;
constexpr float kBarBelowTop = 85;

const char* iconOf(bool diamonds) {
    return diamonds ? "icons/icon_diamond" : "icons/icon_coin";
}

// The remote list is indexed by the day itself, so entry 0 is not used here and day 7 needs at
// least eight entries. Missing settings, a day off the cycle or a short list give 0. The product
// is formed in 64 bits: 1,500,000,000 doubled is 3,000,000,000, which the clamp cuts to INT_MAX.
int dayAmount(int day, int multiplier) {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (!remote || !daily::InCycle(day)) return 0;
    const std::vector<int>& values = remote->DailyRewardValues();
    if (static_cast<std::size_t>(day) >= values.size()) return 0;
    const long long amount =
        static_cast<long long>(values[static_cast<std::size_t>(day)]) * multiplier;
    // A negative remote amount would take currency away: it pays nothing.
    return static_cast<int>(std::clamp<long long>(amount, 0, INT_MAX));
}

void playHarvest(pw::SoundManifest* sounds) {
    if (pw::SoundManifest* manifest = sounds)
        if (manifest->sfxUITruckHarvest)
            pw::SoundManager::sfxController().Play(manifest->sfxUITruckHarvest);
}

std::string dailyServiceName(eng::World& world) {
    const platform::Advertising* ads = advertisingOf(world);
    return ads ? ads->serviceName() : std::string();
}

// Linear in x, eased out in y: the flight bends up towards the bar.
eng::Vec2 pathAt(eng::Vec2 from, eng::Vec2 to, float p) {
    // Halfway, p = 0.5 gives q = 0.75: from (-300, 50) to (-70, 875) the flyer is at x = -185 and
    // y = 668.75, half the way across but three quarters of the way up.
    const float q = 1 - (1 - p) * (1 - p);
    return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * q};
}

}  // namespace

void ScreenDailyRewards::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
    Save::PlayerData* player = Database::PlayerData();
    const int day = player ? player->DailyRewardDay() : 0;
    // Read once for the visit: the buttons and click handlers go by this value, so a popup opened
    // early stays unpayable even if the timer runs out while it is open.
    due_ = rewardDue();
    if (daily::InCycle(day)) {
        for (int i = 0; i < kCards; ++i) {
            // Card 0 is today and the later ones wrap round: on day 6 the cards show days 6, 7 and
            // (6 - 1 + 2) % 7 + 1 = 1.
            const int cardDay = daily::DayAfter(day, i);
            Card& card = cards[static_cast<std::size_t>(i)];
            if (card.dayText)
                card.dayText->setText(i == 0 && due_ ? I18n::GetString("daily_today")
                                                     : I18n::GetStringFormat("daily_day", cardDay));
            if (card.amountText)
                card.amountText->setText("x" + std::to_string(dayAmount(cardDay, 1)));
            if (card.icon) card.icon->setSprite(iconOf(daily::PaysDiamonds(cardDay)));
            // Counts as animated only when the skeleton is valid and setAnimation() returns an
            // entry. Picture and animation are then switched opposite ways, so the two never
            // overlap.
            const bool animated = card.animation && card.animation->valid() &&
                                  card.animation->state().setAnimation(
                                      0, daily::CardAnimation(cardDay), true) != nullptr;
            if (card.icon) card.icon->gameObject().setActive(!animated);
            if (card.animation) card.animation->gameObject().setActive(animated);
        }
    }
    isClosing = false;
    isAnimating = false;
    if (closeButton) closeButton->setActive(!due_);
    if (!due_) {
        for (eng::Button* button : {collectButton, videoButton}) {
            if (!button) continue;
            button->setInteractable(false);
            if (auto* look = button->gameObject().getComponent<eng::Image>())
                look->setSprite("ui/button_disabled");
        }
        if (messageText && player && world().service<TimeManager>()) {
            const std::optional<DateTime> next =
                DateText::parseGeneral(player->DailyRewardResetDate());
            const double ms =
                next ? next->millisecondsSince(world().service<TimeManager>()->GetCurrentDateTime())
                     : 0;
            messageText->setText(
                I18n::GetStringFormat("daily_next_in", TimeManager::GetRemainingTime(ms)));
        }
    }
}

// Without a player record or a clock the reward counts as due, which leaves the collect button
// usable; grant() deals with a missing record by itself. The exact moment of the reset date is
// already due.
bool ScreenDailyRewards::rewardDue() {
    Save::PlayerData* player = Database::PlayerData();
    TimeManager* clock = world().service<TimeManager>();
    if (!player || !clock) return true;
    // An unreadable date counts as long past, as the hub's check takes it.
    const std::optional<DateTime> next = DateText::parseGeneral(player->DailyRewardResetDate());
    return !next || clock->GetCurrentDateTime() >= *next;
}

void ScreenDailyRewards::update() {
    // Each card's picture breathes in a loop, a little out of step.
    constexpr float kLoop = 1.6f, kDepth = 0.06f, kTwoPi = 6.2831853f;
    loopSeconds_ += world().time().unscaledDeltaTime;
    for (int i = 0; i < kCards; ++i) {
        eng::Image* icon = cards[static_cast<std::size_t>(i)].icon;
        if (!icon) continue;
        // The scale swings between 0.94 and 1.06 every 1.6 seconds. Each card is one radian ahead
        // of the one before, about a quarter of a second.
        const float s =
            1 + kDepth * std::sin(kTwoPi * loopSeconds_ / kLoop + static_cast<float>(i));
        icon->transform().setLocalScale({s, s, 1});
    }
}

// Pays the single amount. isClosing is set so that DispatchAdvertisementReward() refuses a video
// reward reported later, and the timer restarts at the tap, before the flight, not when the coins
// land.
void ScreenDailyRewards::CollectDailyReward() {
    if (!due_ || isClosing || isAnimating || payoutStarted_) return;
    PlayButtonClickSFX();
    playHarvest(world().service<pw::SoundManifest>());
    isClosing = true;
    isAnimating = true;
    logReturn(false);
    if (TimeManager* clock = world().service<TimeManager>()) clock->SetDailyRewardTimer(true);
    SpawnEffect(1);
}

void ScreenDailyRewards::OnClickPlayAd() {
    // A payout under way (collected or already doubled) takes no video.
    if (!due_ || isClosing || isAnimating || payoutStarted_) return;
    PlayButtonClickSFX();
    pw::Cloud::set("ad_reward_type", std::any(AD_REWARD_TYPE::DAILY_REWARD));
    // The callback can outlive the popup: it goes through a Ref and does nothing if the popup no
    // longer exists.
    eng::Ref<ScreenDailyRewards> self(this);
    ScreenAdvertisementMock::OpenForReward([self] {
        if (ScreenDailyRewards* screen = self.get()) screen->DispatchAdvertisementReward();
    });
    const std::string service = dailyServiceName(world());
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "OfferWallOpen",
        {platform::AnalyticsParameter::text("from_game_location", "daily_rewards"),
         platform::AnalyticsParameter::text("service", service)});
    ConstantsApp::SendAttributionEvent(
        "af_plugin_offer_wall_open",
        {{"af_from_game_location", "daily_rewards"}, {"af_service", service}});
}

// Runs when the video reports its reward, some time after the click. The state is tested again
// because the reward may have been collected meanwhile, or the report may come twice.
void ScreenDailyRewards::DispatchAdvertisementReward() {
    if (!due_ || isClosing || payoutStarted_) return;
    logReturn(true);
    const std::string service = dailyServiceName(world());
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "VideoAdRewardClaim",
        {platform::AnalyticsParameter::text("from_game_source", "daily_rewards"),
         platform::AnalyticsParameter::text("reward_type", "diamonds_coins_seasonings"),
         platform::AnalyticsParameter::text("service", service)});
    ConstantsApp::SendAttributionEvent("bonus_type", {{"bonus_type", "diamonds_coins_seasonings"}});
    if (TimeManager* clock = world().service<TimeManager>()) clock->SetDailyRewardTimer(true);
    playHarvest(world().service<pw::SoundManifest>());
    isAnimating = true;
    SpawnEffect(2);
}

// Takes the day from the record as it stands, so it has to run before grant() advances that day;
// both callers log before they start the flight. Without a record the day is logged as 0.
void ScreenDailyRewards::logReturn(bool doubled) const {
    const Save::PlayerData* player = Database::PlayerData();
    const int day = player ? player->DailyRewardDay() : 0;
    const char* flag = doubled ? "true" : "false";
    ConstantsApp::LogAnalyticsEvent("game", "DailyReturn",
                                    {platform::AnalyticsParameter::number("return_days", day),
                                     platform::AnalyticsParameter::text("2x_reward", flag)});
    ConstantsApp::SendAttributionEvent(
        "af_game_daily_return", {{"af_return_days", std::to_string(day)}, {"af_2x_reward", flag}});
}

// The multiplier is kept in a member because grant() runs later, from the landing flyer or from
// onDestroy(). payoutStarted_ is raised at once, so further claims are turned away while the
// flyers are in the air.
void ScreenDailyRewards::SpawnEffect(int multiplier) {
    payoutStarted_ = true;
    multiplier_ = multiplier;
    const Save::PlayerData* player = Database::PlayerData();
    const bool diamonds = daily::PaysDiamonds(player ? player->DailyRewardDay() : 0);
    for (int k = 0; k < kFlyers; ++k) {
        eng::GameObject* flyer = world().createUIObject("RewardFlyer", &gameObject());
        auto* image = flyer->addComponent<eng::Image>();
        image->setSprite(iconOf(diamonds));
        image->setRaycastTarget(false);
        if (eng::RectTransform* rect = flyer->rectTransform()) {
            const float size = diamonds ? 75 : 100;
            rect->setSizeDelta({size, size});
            rect->setAnchoredPosition(kFlightStart);
        }
        // Starts run from 0 to 0.5 seconds in steps of 0.1, and only flyer 0, the first to land,
        // carries the payment.
        startRoutine(fly(flyer, kFlightStagger * static_cast<float>(k), k == 0));
    }
}

// Moves one flyer to the bar, then removes it. The Ref is asked again after each wait because the
// flyer may have been destroyed in between; the timing goes on regardless, so the first routine
// still reaches grant().
eng::Routine ScreenDailyRewards::fly(eng::GameObject* flyer, float delay, bool first) {
    eng::Ref<eng::GameObject> object(flyer);
    if (delay > 0) co_await eng::waitSeconds(delay);
    // Read after the delay but before the day advances: the last flyer starts at 0.5 seconds and
    // the first lands after 1.0, so all six head for the same counter.
    const Save::PlayerData* player = Database::PlayerData();
    const bool diamonds = daily::PaysDiamonds(player ? player->DailyRewardDay() : 0);
    float top = 960;
    if (const eng::RectTransform* own = gameObject().rectTransform())
        if (own->rect().height > 0) top = own->rect().height / 2;
    // The end height follows the popup's own: a height of 1920 gives 960 - 85 = 875, one of 2400
    // gives 1115.
    const eng::Vec2 end{diamonds ? kDiamondEndX : kCoinEndX, top - kBarBelowTop};
    float elapsed = 0;
    while (elapsed < kFlightSeconds) {
        co_await eng::nextFrame();
        elapsed += world().time().deltaTime;
        if (eng::GameObject* o = object.get())
            if (eng::RectTransform* rect = o->rectTransform())
                rect->setAnchoredPosition(
                    pathAt(kFlightStart, end, std::min(elapsed / kFlightSeconds, 1.0f)));
    }
    if (eng::GameObject* o = object.get()) world().destroy(o);
    if (first) {
        grant();
        closeAfterGrant();
    }
}

// Pays today's amount times multiplier_, moves the day on and saves. granted_ is raised before
// anything can fail, so a missing record is logged once and onDestroy() does not try again.
void ScreenDailyRewards::grant() {
    if (granted_) return;
    granted_ = true;
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("[ScreenDailyRewards] No player record: the daily reward is not paid");
        return;
    }
    const int day = player->DailyRewardDay();
    if (!daily::InCycle(day)) {
        eng::Log::warning("[ScreenDailyRewards] Daily reward day " + std::to_string(day) +
                          " is outside the cycle: nothing paid, the cycle starts again at day 1");
        player->setDailyRewardDay(1);
    } else {
        const int amount = dayAmount(day, multiplier_);
        // Coins are added in 64 bits and capped at INT_MAX, so a nearly full balance stops at the
        // limit instead of overflowing.
        if (daily::PaysDiamonds(day))
            player->EarnDiamonds(amount);
        else
            player->setCoins(static_cast<int>(
                std::min<long long>(static_cast<long long>(player->Coins()) + amount, INT_MAX)));
        player->setDailyRewardDay(day + 1);
    }
    if (Database* database = world().service<Database>()) database->Save(false);
}

// Shared by the landed payout and the close button; closed_ keeps the close event and
// MoveToNextFlow from going out twice for one popup.
void ScreenDailyRewards::closeAfterGrant() {
    if (closed_) return;
    closed_ = true;
    ConstantsEvent::dispatchFlow(FLOW::DAILY_REWARD_CLOSE);
    HubPopups::MoveToNextFlow.raise();
}

void ScreenDailyRewards::onDestroy() {
    // Coins still in the air when the popup goes are paid all the same.
    if (payoutStarted_ && !granted_) grant();
    pw::Screen::onDestroy();
}

// The base handler runs in either case; while the reward is due nothing more is done here, so the
// hub is not moved on.
void ScreenDailyRewards::OnClickClose() {
    pw::Screen::OnClickClose();
    if (due_ || closed_) return;
    closeAfterGrant();
}

// The base Close() is called by its qualified name once the tray has slid out; an unqualified call
// would come back to this override and start the slide again.
void ScreenDailyRewards::Close() {
    eng::Ref<ScreenDailyRewards> self(this);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
            [self] {
                if (ScreenDailyRewards* screen = self.get()) screen->pw::Screen::Close();
            });
}

void ScreenDailyRewards::registerType() {
    pw::ScreenTypes::add<ScreenDailyRewards>(
        "ScreenDailyRewards",
        [](ScreenDailyRewards& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            for (int i = 0; i < kCards; ++i) {
                const std::string card = "card" + std::to_string(i);
                Card& c = s.cards[static_cast<std::size_t>(i)];
                bindRef(ctx, f, card + "Day", c.dayText);
                bindRef(ctx, f, card + "Amount", c.amountText);
                bindRef(ctx, f, card + "Icon", c.icon);
                bindRef(ctx, f, card + "Animation", c.animation);
            }
            const std::string rig = eng::jsonString(f, "cardSkeleton");
            if (!rig.empty()) {
                std::shared_ptr<const eng::SkeletonData> data =
                    ScreenPackageRig(ctx.world(), s.id, rig);
                // c.animation is tested after the build, so the references are those of the
                // finished template. The capture keeps the skeleton data alive until then.
                ctx.afterBuild([&s, data] {
                    for (Card& c : s.cards)
                        if (c.animation && data) c.animation->setSkeletonData(data);
                });
            }
            bindRef(ctx, f, "message", s.messageText);
            bindRef(ctx, f, "collectButton", s.collectButton);
            bindRef(ctx, f, "videoButton", s.videoButton);
            bindRef(ctx, f, "closeButton", s.closeButton);
            ScreenDailyRewards* self = &s;
            wireClick(ctx, f, "collectButton", [self] { self->CollectDailyReward(); });
            wireClick(ctx, f, "videoButton", [self] { self->OnClickPlayAd(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
