/*
 * Runs the hub scene's greeting popups and turns offerwall credits into rewards. awake() finds the
 * services and subscribes; the hub-loaded event then reaches OnMainHubLoaded(), which listens for
 * display updates and asks for a daily-reward refresh. That refresh comes back through
 * onUpdateDisplay(), where the popups are queued and the queue is run. MoveToNextFlow later runs
 * the queue again for the next popup.
 */
#include "app/states/GameStateHub.h"

#include <exception>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/Main.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/Services.h"
#include "platform/ads/Advertising.h"
#include "platform/facebook/GraphRequests.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

constexpr const char* kDailyRewardTimerKey = "daily_reward_timer";

// Prefers the TimeManager's clock and falls back to the device's UTC time when there is none.
DateTime now(TimeManager* timeManager) {
    if (TimeManager* clock = timeManager) return clock->GetCurrentDateTime();
    return DateTime::UtcNow();
}

}  // namespace

GameStateHub::~GameStateHub() {
    // Torn down without destruction callbacks: leave nothing pointing here.
    unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void GameStateHub::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(kOnlyOneRootMessage);
    GameState::awake();
    flagTutorialOpen_ = false;
    // Must come before subscribe(), which listens for offerwall credits only if an advertising
    // service has been found.
    resolveServices();
    subscribe();
}

void GameStateHub::onDestroy() {
    pw::SoundManager::musicController().Stop();
    unsubscribe();
    // A second root going away must not clear the place held by the first.
    if (instance_ == this) instance_ = nullptr;
}

void GameStateHub::resolveServices() {
    // A service that is already set is kept. If a Main exists its answer is final, even when null;
    // the registered services are asked only when there is no Main.
    if (!services_.advertising) {
        if (const Main* main = world().findComponent<Main>())
            services_.advertising = main->services().advertising;
        else if (const auto* registered = world().service<platform::Services>())
            services_.advertising = registered->advertising;
    }
    if (!services_.graph) services_.graph = world().service<platform::GraphRequests>();
}

void GameStateHub::subscribe() {
    if (services_.advertising) {
        subscriptions_.subscribe(services_.advertising->offerwallAdCredited,
                                 [this](const std::map<std::string, std::string>& values) {
                                     OfferwallAdCreditedEvent(values);
                                 });
    }
    subscriptions_.subscribe(MoveToNextFlow, [this] { nextPopup(); });
    subscriptions_.subscribe(Main::OnMainHubLoaded,
                             [this](app::GameStateEnum from) { OnMainHubLoaded(from); });
}

void GameStateHub::unsubscribe() {
    subscriptions_.clear();
    // Held apart from the other subscriptions because it ends by itself after one daily-reward
    // update.
    display_.reset();
}

void GameStateHub::OnMainHubLoaded(app::GameStateEnum from) {
    // Has to be in place before the refresh below, or its announcement would be missed. The check
    // keeps a repeated load from subscribing twice.
    if (!display_)
        display_ = ConstantsEvent::eventUpdateDisplay.subscribe(
            [this](const std::string& key) { onUpdateDisplay(key); });
    if (!accessToken().empty()) CheckFacebookRequests();
    const bool fromStartUp = from == app::GameStateEnum::Init;
    // The popup decision made during the refresh reads flagTutorialOpen_, so the tutorial check
    // has to run before it.
    if (fromStartUp) tutorialCheck();
    // The refresh announces "daily_reward_timer" at once: the popups are
    // decided inside this call.
    if (TimeManager* timers = world().service<TimeManager>()) {
        timers->SetDailyRewardTimer(false);
    } else {
        eng::Log::error("[GameStateHub] No TimeManager: the daily reward is not refreshed");
        // Raises the key by hand, so the popups are still decided without a timer.
        ConstantsEvent::dispatchUpdateDisplay(kDailyRewardTimerKey);
    }
    if (fromStartUp) initializeQuestsIfNeeded();
}

void GameStateHub::onUpdateDisplay(const std::string& key) {
    if (key != kDailyRewardTimerKey) return;
    // One daily-reward update per visit.
    display_.reset();
    // The greetings are decided once while this flag is down, and awake() does not lower it. Later
    // updates only run whatever is queued.
    if (!popupStackExecuted_) {
        popupStackExecuted_ = true;
        decideGreetingPopups();
    }
    ConstantsEvent::dispatchRunPopupFlow();
}

void GameStateHub::decideGreetingPopups() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("[GameStateHub] No player record: no greeting popups");
        return;
    }
    // A first play gets the truck selection alone; the daily reward and the offer are not
    // considered.
    if (player->IsFirstPlay()) {
        ConstantsEvent::dispatchPopupFlow(FLOW::INTRO_TRUCK_SELECT_OPEN);
        return;
    }
    if (flagTutorialOpen_) return;
    const std::string& text = player->DailyRewardResetDate();
    std::optional<DateTime> resetDate = DateText::parseGeneral(text);
    if (!resetDate) {
        // Treated as long past, as the record repairs such dates.
        eng::Log::warning("[GameStateHub] Unreadable daily reward date \"" + text +
                          "\"; the reward is due");
        // The earliest date also passes the 24-hour test below, so the reward day restarts at 1.
        resetDate = DateTime::MinValue();
    }
    const DateTime current = now(world().service<TimeManager>());
    // With a reset date of Tuesday 10:00, Tuesday 09:00 is too early and only asks for offerwall
    // credits. From Tuesday 10:00 the reward is due with its day unchanged, and from Wednesday
    // 10:00 the day restarts at 1.
    if (current < *resetDate) {
        if (services_.advertising) services_.advertising->getOfferwallCredits();
        return;
    }
    if (current >= resetDate->addHours(24)) {
        player->setDailyRewardDay(1);
        // Raises the sauce to the minimum instead of adding to it, so a player who has more keeps
        // it.
        if (player->Sauce() < kDailyRewardSauce) player->setSauce(kDailyRewardSauce);
    }
    // The reward is queued ahead of the offer; both wait until onUpdateDisplay() runs the queue.
    ConstantsEvent::dispatchPopupFlow(FLOW::DAILY_REWARD_OPEN);
    ConstantsEvent::dispatchPopupFlow(FLOW::SPECIAL_OFFER_OPEN);
}

void GameStateHub::nextPopup() {
    ConstantsEvent::dispatchRunPopupFlow();
}

void GameStateHub::checkIntroScreensToDisplay() {
    nextPopup();
}

void GameStateHub::OfferwallAdCreditedEvent(const std::map<std::string, std::string>& values) {
    auto value = [&values](const char* key) {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const std::string credits = value("credits");
    eng::Log::info("I got OfferwallAdCreditedEvent, current credits = " + credits +
                   "totalCredits = " + value("totalCredits"));
    int amount = 0;
    try {
        std::size_t used = 0;
        amount = std::stoi(credits, &used);
        // The whole text must be a number: "25" gives 25, while "25x" uses two of three characters
        // and counts as 0. Empty or out-of-range text throws and also ends as 0.
        if (used != credits.size()) amount = 0;
    } catch (const std::exception&) {
        amount = 0;
    }
    // Nothing is logged or rewarded unless the amount is positive.
    if (amount <= 0) return;
    const std::string service =
        services_.advertising ? services_.advertising->serviceName() : std::string();
    ConstantsApp::LogAnalyticsEvent("plugin", "OfferWallCreditClaimSuccess",
                                    {platform::AnalyticsParameter::number("num_diamonds", amount),
                                     platform::AnalyticsParameter::text("service", service)});
    ConstantsApp::SendAttributionEvent("bonus_type", {{"bonus_type", "diamonds"}});
    // The reward is set up before the event that opens its screen.
    ScreenProgressionRewards::InitRewards(REWARD_TYPE::DIAMOND, {amount},
                                          PROGRESSION_TYPE::OFFER_REWARD);
    ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
}

// Stops at the first listed screen that is open; screens outside this list do not count.
bool GameStateHub::CheckOtherScreensOpen() const {
    for (ScreenKey key :
         {ScreenKey::OfferWall, ScreenKey::QuestLog, ScreenKey::InAppPurchaseScreenPrefab,
          ScreenKey::Leaderboard, ScreenKey::UpgradeScreen, ScreenKey::TutorialPopup,
          ScreenKey::SpecialOffer})
        if (flows::isOpen(key)) return true;
    return false;
}

void GameStateHub::resetForTests() {
    instance_ = nullptr;
    popupStackExecuted_ = false;
    // Drops every subscriber of the event, including those of a root that is still alive.
    MoveToNextFlow.clear();
}

}  // namespace app
