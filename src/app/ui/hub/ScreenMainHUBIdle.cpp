// The hub's idle minigame sign: paying the kingdom's seasonings starts a
// run, the countdown follows the stored end date, and a finished run's
// harvest flies six coins to the currency bar, paying when the first lands.
// The countdown is read from the clock each frame, so it agrees with the
// stored date whatever the frame rate (and a clock set back shows a full
// run, never a finished one).
#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

#include "app/common/CloudKeys.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TimeManager.h"
#include "app/data/Tutorial.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/economy/PriceFactors.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/hub/KingdomManager.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/cloud/Cloud.h"

namespace app {

namespace {

// Colours of the "owned/cost" text on a seasoning slot: red while the player owns fewer than the
// run costs, green from the exact cost upwards.
constexpr eng::Color kShort{0.76f, 0, 0, 1};
constexpr eng::Color kEnough{0.24f, 0.42f, 0.05f, 1};
// Anchored position, relative to the hub's own object, from which all the harvest's coins leave.
constexpr eng::Vec2 kCoinStart{-260, -175};
constexpr float kCoinSize = 90;

// The one source of the current time in this file, so the countdown, the price and the tap
// handling agree on when a run has ended. Without a TimeManager it falls back to the device's UTC
// clock.
DateTime idleNow(TimeManager* timeManager) {
    if (TimeManager* clock = timeManager) return clock->GetCurrentDateTime();
    return DateTime::UtcNow();
}

KingdomSaveData* currentKingdom() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetKingdom() : nullptr;
}

// Null when there is no player, no current kingdom or no manifest data for it; callers must check
// before use.
const WorldData* currentWorld() {
    const KingdomSaveData* kingdom = currentKingdom();
    return kingdom ? kingdom->ManifestData() : nullptr;
}

// Builds the icon path from the lower-cased name, so a seasoning named "Salt" gives
// "food/seasoning_salt". A type without a name gives an empty string, which callers take as "keep
// the sprite you have".
std::string seasoningSprite(SeasoningTileType type) {
    std::string name = GetSeasoningName(type);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? std::string() : "food/seasoning_" + name;
}

}  // namespace

// Length of a run in the current kingdom. The one minute used without a world keeps the divisor in
// idleStep's fill calculation above zero.
double ScreenMainHUB::runMinutes() const {
    const WorldData* world = currentWorld();
    return world ? world->GetIdleMinutes() : 1.0;
}

// Depends on the truck the kingdom has at the moment of the call, not on the one that started the
// run. Without a truck the payout is 0.
int ScreenMainHUB::CalculateIdlePayout() const {
    const KingdomSaveData* kingdom = currentKingdom();
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    return truck ? truck->CalculateIdlePayout() : 0;
}

int ScreenMainHUB::finishNowPrice() const {
    // The prompt's own factors, so a bad remote ratio is mended the same way on
    // the sign and in the prompt that charges it.
    const PriceFactors factors = PriceFactors::FromRemote(Database::RemoteSettingsData());
    // Measured from idleEndTime_, which SetIdleGameStartTime fills, and not from the stored text
    // that idleStep reads. The price therefore means something only after that method has run for
    // the current kingdom.
    const double left = idleEndTime_.millisecondsSince(idleNow(world().service<TimeManager>()));
    // The time left is capped at one full run. With a 10 minute run and a clock set back 5 minutes
    // at the start, 15 minutes would seem to remain, but only 10 are priced.
    return IdleRun::finishNowPrice(std::min(left, runMinutes() * 60'000.0), runMinutes(),
                                   CalculateIdlePayout(), factors.coinToDiamond);
}

// Brings the sign in line with the current kingdom. An idling kingdom gets its countdown armed
// again; otherwise both timer flags are dropped, so idleStep does nothing until a run starts.
void ScreenMainHUB::CheckIdleGameTimer() {
    KingdomSaveData* kingdom = currentKingdom();
    if (kingdom && kingdom->IsIdling()) {
        if (TimeManager* timers = world().service<TimeManager>())
            timers->SetIdleGameStartTimer(Database::PlayerData()->KingdomID());
        else
            SetIdleGameStartTime(Database::PlayerData()->KingdomID());
    } else {
        SetIdleGameState(IDLE_GAME_STATE::SEASONING);
        timerSet_ = false;
        beginTimer_ = false;
    }
    UpdateIdleGameCost();
}

void ScreenMainHUB::SetIdleGameStartTime(int kingdomId) {
    const Save::PlayerData* player = Database::PlayerData();
    // The sign shows the current kingdom only, so a start reported for another one must not
    // overwrite its end time.
    if (!player || kingdomId != player->KingdomID()) return;
    const KingdomSaveData* kingdom = currentKingdom();
    const std::string stored = kingdom ? kingdom->IdleGameEndDate() : std::string();
    // A missing or unreadable date becomes the current time, which leaves about nothing to pay for
    // in finishNowPrice.
    idleEndTime_ = DateText::parseGeneral(stored).value_or(idleNow(world().service<TimeManager>()));
    // Arms idleStep for the next frame. TIMER is only a first guess here: if the stored date has
    // already passed, idleStep moves the sign on to COLLECT.
    timerSet_ = true;
    SetIdleGameState(IDLE_GAME_STATE::TIMER);
    if (idleGameCollectGemCostText)
        idleGameCollectGemCostText->setText(std::to_string(finishNowPrice()));
}

// Runs the countdown through two flags: timerSet_ is a one-time request to look at the run,
// beginTimer_ says a countdown is going. The frame time is ignored because the time left comes
// from the clock.
void ScreenMainHUB::idleStep(float) {
    if (!timerSet_ && !beginTimer_) return;
    timerSet_ = false;
    const KingdomSaveData* kingdom = currentKingdom();
    // The run may have been collected or the kingdom changed since the last frame; the countdown
    // then ends without touching the sign's state.
    if (!kingdom || !kingdom->IsIdling()) {
        beginTimer_ = false;
        return;
    }
    const IdleRunReading reading = IdleRun::read(kingdom->IdleGameEndDate(), runMinutes(),
                                                 idleNow(world().service<TimeManager>()));
    if (reading.state != IDLE_GAME_STATE::TIMER) {
        beginTimer_ = false;
        counter_ = 0;
        // Entering COLLECT closes prompts and raises an event, so it is skipped when the sign
        // already shows it.
        if (idleState_ != IDLE_GAME_STATE::COLLECT) SetIdleGameState(IDLE_GAME_STATE::COLLECT);
        return;
    }
    // The looping effect is requested when the countdown begins, or when cachedIdleGameState_
    // names another state, instead of unconditionally on each frame.
    if (!beginTimer_ || cachedIdleGameState_ != IDLE_GAME_STATE::TIMER)
        PlayIdleMinigameParticleSystem(IDLE_GAME_STATE::TIMER);
    beginTimer_ = true;
    counter_ = reading.millisecondsLeft;
    if (idleState_ != IDLE_GAME_STATE::TIMER) SetIdleGameState(IDLE_GAME_STATE::TIMER);
    // The state and counter_ are kept up to date even without a truck; only the fill, time and
    // price are left as they were.
    if (!kingdom->HasTruck()) return;
    const double length = runMinutes() * 60'000.0;
    if (idleGameTimerFill)
        idleGameTimerFill->setFillAmount(static_cast<float>(1.0 - counter_ / length));
    if (idleGameTimerText)
        idleGameTimerText->setText(TimeManager::GetRemainingTimeMinutesSeconds(counter_));
    if (idleGameCollectGemCostText)
        idleGameCollectGemCostText->setText(std::to_string(finishNowPrice()));
}

// Shows the container of the given state and hides the other two, then does that state's entry
// work. It does not compare with the old state, so calling it again repeats the work, including
// the COLLECT event.
void ScreenMainHUB::SetIdleGameState(IDLE_GAME_STATE state) {
    // Stored before the switch because UpdateIdleGameCost reads it to decide whether it may change
    // the effect.
    idleState_ = state;
    setActive(idleContToppings, state == IDLE_GAME_STATE::SEASONING);
    setActive(idleContTimer, state == IDLE_GAME_STATE::TIMER);
    setActive(idleContCollect, state == IDLE_GAME_STATE::COLLECT);
    switch (state) {
        case IDLE_GAME_STATE::SEASONING:
            UpdateIdleGameCost();
            break;
        case IDLE_GAME_STATE::TIMER:
            break;
        case IDLE_GAME_STATE::COLLECT:
            PlayIdleMinigameParticleSystem(IDLE_GAME_STATE::COLLECT);
            if (idleGameCollectAmountText)
                idleGameCollectAmountText->setText(IdleRun::payoutText(CalculateIdlePayout()));
            // A finish-idleNow prompt still open has nothing left to sell.
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE);
            ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_CLOSE);
            OnIdleGameReadyToCollect.raise();
            break;
    }
}

void ScreenMainHUB::showSeasoningSlot(int slot, int owned, int cost, const std::string& sprite) {
    setActive(seasoningContainers[slot], true);
    if (seasoningTypeImages[slot] && !sprite.empty()) seasoningTypeImages[slot]->setSprite(sprite);
    if (eng::Label* text = seasoningIconTexts[slot]) {
        text->gameObject().setActive(true);
        text->setText(std::to_string(owned) + "/" + std::to_string(cost));
        text->setColor(owned < cost ? kShort : kEnough);
    }
}

void ScreenMainHUB::UpdateIdleGameCost() {
    // All slots are cleared first, so a kingdom with fewer seasonings than the previous one leaves
    // no old slot visible, and the early return below leaves an empty sign.
    for (int i = 0; i < kSeasoningSlots; ++i) {
        setActive(seasoningContainers[i], false);
        if (seasoningIconTexts[i]) seasoningIconTexts[i]->setText("0");
    }
    const WorldData* world = currentWorld();
    const Save::PlayerData* player = Database::PlayerData();
    if (!world || !player) return;
    int slot = 0;
    bool lastPaid = false;
    for (const SeasoningTypeAndCost& entry : world->SeasoningTypeAndCostList()) {
        // showSeasoningSlot indexes its arrays without a check, so this limit keeps slot within 0
        // to 2 however long the world's list is.
        if (slot >= kSeasoningSlots) break;
        const int owned = player->GetSeasoningCount(entry.TileType());
        showSeasoningSlot(slot++, owned, entry.Cost(), seasoningSprite(entry.TileType()));
        lastPaid = owned >= entry.Cost();
    }
    // The sparkle of a run that can be paid; the other states have their own.
    if (slot == 0 || idleState_ != IDLE_GAME_STATE::SEASONING) return;
    if (lastPaid)
        PlayIdleMinigameParticleSystem(IDLE_GAME_STATE::SEASONING);
    else
        stopIdleParticles();
}

void ScreenMainHUB::onIdleSignReleased() {
    // swipedAt_ is negative until a swipe has happened. After a swipe at 10.0 s, a release at 10.3
    // s is dropped and one at 10.5 s counts as a tap. Unscaled time keeps the gap the same when
    // the game's time scale changes.
    if (swipedAt_ >= 0 && world().time().unscaledTime - swipedAt_ < kSwipeTapGap) return;
    OnClickStartIdleGame();
}

// One tap has three outcomes, chosen by the run: pay and start when none is going, collect when it
// has ended, or offer to finish it with diamonds while it counts down.
void ScreenMainHUB::OnClickStartIdleGame() {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = currentKingdom();
    const WorldData* world = currentWorld();
    // Taps are refused while coins fly: the end date is already cleared by then, so a tap could
    // pay for a new run in the middle of a harvest.
    if (!player || !kingdom || !world || !kingdom->HasTruck() || harvest_.inFlight()) return;
    // The first tap teaches the run instead of starting it.
    if (!Tutorial::HasCompleted(TUTORIAL_STEP::IDLE_GAME_OVERVIEW)) {
        player->setTutorialStep(TUTORIAL_STEP::IDLE_GAME_OVERVIEW);
        ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
        return;
    }
    if (!kingdom->IsIdling()) {
        bool affordable = true;
        for (const SeasoningTypeAndCost& entry : world->SeasoningTypeAndCostList()) {
            // The loop goes on after the first shortage, so each missing seasoning is logged
            // separately.
            if (player->GetSeasoningCount(entry.TileType()) >= entry.Cost()) continue;
            affordable = false;
            const std::string seasoning = GetSeasoningName(entry.TileType());
            ConstantsApp::LogAnalyticsEvent(
                "hub", "IdleFailCost",
                {platform::AnalyticsParameter::text("seasoning_type", seasoning),
                 platform::AnalyticsParameter::text("kingdom_name", world->UntranslatedName())});
            ConstantsApp::SendAttributionEvent(
                "af_hub_idle_fail_cost",
                {{"af_seasoning_type", seasoning}, {"af_kingdom_name", world->UntranslatedName()}});
        }
        if (!affordable) {
            // The whole sign: its press area alone draws nothing.
            if (eng::GameObject* shaken = idleGameSign ? idleGameSign : idleButton)
                Screenshake(&shaken->transform(), kShakeSeconds, kShakeMagnitude, kShakeDamping);
            startRoutine(flashPlayButton());
            playSound("sfxUIErrorDefault");
            return;
        }
        // Charged in a second pass, once every entry is known to be affordable, so a refused tap
        // takes nothing.
        for (const SeasoningTypeAndCost& entry : world->SeasoningTypeAndCostList())
            player->ModifySeasoningCount(entry.TileType(), -entry.Cost());
        // One burst per seasoning paid, each showing its own icon.
        if (eng::ParticleSystem* effect = idleGameSpendParticleSystem) {
            effect->stop(true);
            effect->looks.clear();
            for (const SeasoningTypeAndCost& entry : world->SeasoningTypeAndCostList()) {
                const std::string sprite = seasoningSprite(entry.TileType());
                // A seasoning without an icon still adds a look, the effect's own sprite. Each
                // burst uses the index of the look just added: 0 for the first seasoning, 1 for
                // the second.
                effect->looks.push_back(sprite.empty() ? effect->sprite : sprite);
                effect->emit(kBurstParticles, static_cast<int>(effect->looks.size()) - 1);
            }
        }
        PlayButtonClickSFX();
        // PurchaseAction learns what was bought from this key, so it has to be set before the
        // call.
        pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::SEASONING));
        PurchaseAction();
        return;
    }
    const IdleRunReading reading =
        IdleRun::read(kingdom->IdleGameEndDate(), runMinutes(),
                      idleNow(gameObject().world().service<TimeManager>()));
    if (reading.state != IDLE_GAME_STATE::TIMER) {
        PlayButtonClickSFX();
        // Collecting comes first because it clears the stored end date; CheckIdleGameTimer then
        // reads the kingdom again to refresh the sign.
        CollectIdleGameRewards();
        CheckIdleGameTimer();
        return;
    }
    playSound("sfxUIErrorDefault");
    // The currency and the kingdom's id are put in the Cloud before the flow is raised, so they
    // are in place when the prompt opens.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::TIME));
    pw::Cloud::set(CLOUD::INT_WORLD_ID, static_cast<std::int32_t>(player->KingdomID()));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

// Takes no seasonings itself: OnClickStartIdleGame has already charged them before the purchase
// action leads here.
void ScreenMainHUB::startIdleRun() {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    logHubEvent("IdleStart", "af_hub_idle_start", true);
    playSound("sfxUITruckOpenShop");
    KingdomManager::animateTruckOpening = true;
    if (TimeManager* timers = world().service<TimeManager>()) {
        timers->SetIdleGameStartTimer(player->KingdomID());
    } else {
        eng::Log::error("[ScreenMainHUB] No TimeManager: no idle run started");
    }
}

// Ends the run at once but does not credit the coins here: the amount is handed to harvest_ and
// payLanded credits it when the first coin arrives. It does not check that the run has finished,
// so callers must do that.
void ScreenMainHUB::CollectIdleGameRewards() {
    // One payout at a time: its coins are still flying.
    if (harvest_.inFlight()) return;
    KingdomSaveData* kingdom = currentKingdom();
    if (!kingdom) return;
    playSound("sfxUITruckHarvest");
    SetIdleGameState(IDLE_GAME_STATE::SEASONING);
    kingdom->setIdleGameEndDate(std::string());
    // Disarms idleStep, which would otherwise go on looking at a run whose date is gone.
    timerSet_ = beginTimer_ = false;
    const int coins = CalculateIdlePayout();
    harvest_.start(coins);
    spawnCoins(coins);
    const std::string kingdomText = currentWorld() ? currentWorld()->UntranslatedName() : "";
    ConstantsApp::LogAnalyticsEvent(
        "hub", "IdleHarvest",
        {platform::AnalyticsParameter::number("harvest_amount", coins),
         platform::AnalyticsParameter::text("kingdom_name", kingdomText)});
    ConstantsApp::SendAttributionEvent(
        "af_hub_idle_harvest",
        {{"af_harvest_amount", std::to_string(coins)}, {"af_kingdom_name", kingdomText}});
}

// The number of coins drawn is fixed and does not depend on the payout, which harvest_ holds.
void ScreenMainHUB::spawnCoins(int) {
    // Fallback target for a template without coinTarget: 450 left of centre and 85 below the top
    // edge. A hub 1280 high gives y = 640 - 85 = 555.
    eng::Vec2 target{-450, 0};
    if (const eng::RectTransform* rect = gameObject().rectTransform())
        target.y = rect->rect().height / 2 - 85;
    if (coinTarget)
        if (const eng::RectTransform* at = coinTarget->rectTransform())
            target = at->anchoredPosition();
    for (int i = 0; i < kFlyingCoins; ++i) {
        FlyingCoin& coin = coins_[static_cast<std::size_t>(i)];
        coin = {};
        coin.object = world().createUIObject("IdleCoin", &gameObject());
        eng::RectTransform& rect = coin.object->ensureRectTransform();
        rect.setSizeDelta({kCoinSize, kCoinSize});
        rect.setAnchoredPosition(kCoinStart);
        coin.object->addComponent<eng::Image>()->setSprite(coinSprite);
        // Hidden until its delay has passed, so waiting coins do not pile up visibly at the start
        // point.
        coin.object->setActive(false);
        // The coins leave 0.1 s apart: the first lands after 0.45 s, the sixth leaves at 0.5 s and
        // lands at 0.95 s.
        coin.delay = kCoinGapSeconds * static_cast<float>(i);
        coin.fromX = kCoinStart.x, coin.fromY = kCoinStart.y;
        coin.toX = target.x, coin.toY = target.y;
        coin.first = i == 0;
    }
    coinsFlying_ = kFlyingCoins;
}

void ScreenMainHUB::updateCoins(float dt) {
    if (coinsFlying_ <= 0) return;
    for (FlyingCoin& coin : coins_) {
        if (!coin.object) continue;
        coin.elapsed += dt;
        // Negative while the coin still waits, 1 or more once it has landed. The clamp below keeps
        // a long frame from carrying it past the target.
        const float t = (coin.elapsed - coin.delay) / kCoinFlightSeconds;
        if (t < 0) continue;
        coin.object->setActive(true);
        const float p = std::clamp(t, 0.0f, 1.0f);
        // Up first, then across: a short arc to the bar.
        const float x = coin.fromX + (coin.toX - coin.fromX) * p * p;
        const float y = coin.fromY + (coin.toY - coin.fromY) * std::sqrt(p);
        coin.object->rectTransform()->setAnchoredPosition({x, y});
        if (t < 1) continue;
        if (coin.first) payLanded();
        world().destroy(coin.object);
        // Cleared so that later frames skip this entry while the other coins are still flying.
        coin.object = nullptr;
        // The harvest is finished by the last coin, not by the one that pays.
        if (--coinsFlying_ == 0) harvest_.finish();
    }
}

void ScreenMainHUB::payLanded() {
    const int paid = harvest_.land();
    // With nothing to pay there is no credit, no save and no event.
    if (paid <= 0) return;
    // The balance is changed and saved before the event is raised, so listeners that read it see
    // the new amount.
    if (Save::PlayerData* player = Database::PlayerData()) player->setCoins(player->Coins() + paid);
    if (Database* database = world().service<Database>()) database->Save(false);
    OnCollectIdleGameCoins.raise();
}

// Decides by the stored run whether the truck may change now. While the run still counts down,
// swap is not called and the diamond prompt opens instead.
void ScreenMainHUB::quickTruckSwapWhileIdling(std::function<void()> swap) {
    KingdomSaveData* kingdom = currentKingdom();
    Save::PlayerData* player = Database::PlayerData();
    if (!kingdom || !player) return;
    const IdleRunReading reading = IdleRun::read(kingdom->IdleGameEndDate(), runMinutes(),
                                                 idleNow(world().service<TimeManager>()));
    if (reading.state != IDLE_GAME_STATE::TIMER) {
        // Collected before the swap because the payout is worked out from the kingdom's current
        // truck; swapping first would pay by the new truck.
        CollectIdleGameRewards();
        if (swap) swap();
        return;
    }
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::TIME));
    pw::Cloud::set(CLOUD::INT_WORLD_ID, static_cast<std::int32_t>(player->KingdomID()));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

}  // namespace app
