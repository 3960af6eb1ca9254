/*
 * Prices one purchase kind in diamonds, takes the payment and applies whatever part of the effect
 * belongs here. At start the hand-over is copied and price() turns it into a message and a cost;
 * the buy click charges that cost, apply() decides whether the purchase action is still needed,
 * and the result is saved before the action is raised. Sauce can take another path, where a
 * rewarded video replaces the payment and leads straight to matchmaking. An idle run is repriced
 * as its time runs down, so its cost can change between opening and clicking.
 */
#include "app/ui/prompts/ScreenPromptPurchaseWithDiamonds.h"

#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/economy/Prices.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "app/ui/prompts/InLevelActions.h"
#include "app/ui/prompts/RewardedVideo.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

Save::PlayerData* purchasePlayer() {
    return Database::PlayerData();
}

PriceFactors purchaseFactors() {
    return PriceFactors::FromRemote(Database::RemoteSettingsData());
}

const WorldData* kingdom(int id) {
    return Database::Kingdoms().get(id);
}

// The id is checked against the kingdom manifest before the save is looked up, because
// GetKingdomData returns a reference and cannot report an unknown id as null. Callers must handle
// a null result.
KingdomSaveData* kingdomSave(int id) {
    InventoryData* inventory = Database::InventoryData();
    return inventory && kingdom(id) ? &inventory->GetKingdomData(id) : nullptr;
}

// Without a time service the clock falls back to the system's UTC time, so an idle run can still
// be priced.
DateTime purchaseNow(TimeManager* timeManager) {
    if (const TimeManager* clock = timeManager) return clock->GetCurrentDateTime();
    return DateTime::UtcNow();
}

// Pairs the amount the kingdom asks of each seasoning with the amount the player holds, and leaves
// the conversion of the whole list to the economy code. An unknown kingdom or a missing player
// gives 0.
int seasoningPrice(int worldId) {
    const WorldData* world = kingdom(worldId);
    Save::PlayerData* p = purchasePlayer();
    if (!world || !p) return 0;
    std::vector<economy::SeasoningNeed> needs;
    for (const SeasoningTypeAndCost& cost : world->SeasoningTypeAndCostList())
        needs.push_back({cost.cost, p->GetSeasoningCount(cost.TileType())});
    return economy::DiamondsForSeasonings(needs, purchaseFactors());
}

// Follows save, truck and manifest in turn; a gap at any step gives an empty name, so the message
// can still be built.
std::string truckNameOf(int worldId) {
    const KingdomSaveData* save = kingdomSave(worldId);
    const TruckSaveData* truck = save ? save->GetTruck() : nullptr;
    const TruckData* data = truck ? truck->ManifestData() : nullptr;
    return data ? data->Name() : std::string();
}

const char* pictureOf(CURRENCY_TYPE kind) {
    switch (kind) {
        case CURRENCY_TYPE::COIN:
        case CURRENCY_TYPE::SINGLE_PLAYER_REPLAY:
            return "icons/icon_coin";
        case CURRENCY_TYPE::SEASONING:
            return "icons/icon_salt";
        case CURRENCY_TYPE::SAUCE:
            return "icons/icon_sauce";
        case CURRENCY_TYPE::TIME:
            return "icons/icon_timer";
        case CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK:
            return "icons/icon_map";
        case CURRENCY_TYPE::SINGLE_PLAYER_TURNS:
            return "icons/icon_clock";
        case CURRENCY_TYPE::DIAMOND:
            break;
    }
    // Reached by the diamond kind, which is also what start() passes when no kind was handed over.
    return "icons/icon_diamond";
}

std::string purchaseKingdomNameOf(int worldId) {
    const WorldData* world = kingdom(worldId);
    return world ? world->Name() : std::string();
}

}  // namespace

void ScreenPromptPurchaseWithDiamonds::start() {
    TrayPrompt::start();
    handOver_ = PurchaseHandOver::Read();
    if (!handOver_.kind)
        eng::Log::warning("Purchase prompt opened without a currency kind; nothing is sold");
    // Needs handOver_ to be filled already, and must run before the price label is written from
    // diamondCost.
    price();
    if (badgeIcon) badgeIcon->setSprite(pictureOf(handOver_.kind.value_or(CURRENCY_TYPE::DIAMOND)));
    setText(diamondPriceText, std::to_string(diamondCost));
    flagCloseScreenClick = false;
}

// Cost and video offer are reset first, so a branch that sets neither leaves a price of 0. A
// missing kind is treated as the diamond kind here, which changes no text and costs nothing;
// PurchaseWithDiamonds() then refuses it because it tests the optional itself.
void ScreenPromptPurchaseWithDiamonds::price() {
    diamondCost = 0;
    offersVideo_ = false;
    const PriceFactors f = purchaseFactors();
    Save::PlayerData* p = purchasePlayer();
    const CURRENCY_TYPE kind = handOver_.kind.value_or(CURRENCY_TYPE::DIAMOND);
    switch (kind) {
        case CURRENCY_TYPE::COIN:
        case CURRENCY_TYPE::SINGLE_PLAYER_REPLAY:
            setText(notEnoughMessageText, I18n::GetString("prompt_purchwdiamond_coins"));
            // coinsNeeded is the shortfall and not the full price: a player with 30 coins facing a
            // cost of 100 is quoted diamonds for 70 coins.
            diamondCost = economy::DiamondsForCoins(handOver_.coinsNeeded, f);
            break;
        case CURRENCY_TYPE::SEASONING:
            setText(notEnoughMessageText, I18n::GetString("prompt_purchwdiamond_seasoning"));
            diamondCost = seasoningPrice(handOver_.worldId);
            break;
        case CURRENCY_TYPE::SAUCE: {
            const RemoteSettingsData* settings = Database::RemoteSettingsData();
            const int limit = settings ? settings->SauceVideoWatchLimit() : 3;
            // With a limit of 3, players who have watched 0, 1 or 2 videos are offered another,
            // and at 3 the refill is priced in diamonds. Without a player no video is offered.
            offersVideo_ = p && p->VideoAdsWatched() < limit;
            if (offersVideo_) {
                setText(notEnoughMessageText, I18n::GetString("prompt_purchwadd_sauce"));
                setText(watchVideoAd, I18n::GetString("prompt_watch_sauce_ad"));
            } else {
                setText(notEnoughMessageText, I18n::GetString("prompt_purchwdiamond_sauce"));
                setText(watchVideoAd, I18n::GetString("prompt_refill_sauce_ad"));
                diamondCost = economy::DiamondsForSauceRefill(p ? p->Sauce() : 0, f);
            }
            // The two buttons exclude each other and the price row follows the diamond button. The
            // other kinds do not touch these objects and keep the visibility the template gave
            // them.
            show(videoAdButton, offersVideo_);
            show(diamondButton, !offersVideo_);
            show(priceRow, !offersVideo_);
            break;
        }
        case CURRENCY_TYPE::TIME: {
            setText(notEnoughMessageText,
                    I18n::GetStringFormat("prompt_purchwdiamond_truck_idle",
                                          truckNameOf(handOver_.worldId),
                                          purchaseKingdomNameOf(handOver_.worldId)));
            const KingdomSaveData* save = kingdomSave(handOver_.worldId);
            // The end time is parsed once and kept, so the repricing on later frames only has to
            // compare it with the clock. A date that cannot be parsed leaves it empty, which makes
            // the run cost 0.
            idleEndTime = save ? DateText::parseGeneral(save->IdleGameEndDate()) : std::nullopt;
            if (!idleEndTime)
                eng::Log::warning("Purchase prompt: kingdom " + std::to_string(handOver_.worldId) +
                                  " has no idle run to finish; it costs nothing");
            updateIdleTruckTimeCost();
            break;
        }
        case CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK: {
            const SinglePlayerCityData* city =
                p ? Database::Cities().get(p->LunchBreakCityID()) : nullptr;
            setText(notEnoughMessageText,
                    I18n::GetStringFormat("prompt_purchwdiamond_1p_city",
                                          city ? city->Name() : std::string()));
            // A missing city or an unlock price at or below 0 becomes 0, so the charge can never
            // be negative.
            diamondCost =
                city && city->DiamondsToUnlockCity() > 0 ? city->DiamondsToUnlockCity() : 0;
            break;
        }
        case CURRENCY_TYPE::SINGLE_PLAYER_TURNS:
            setText(notEnoughMessageText, I18n::GetString("1phub_outofmoves"));
            diamondCost = economy::DiamondsForExtraMoves(f);
            break;
        case CURRENCY_TYPE::DIAMOND:
            break;
    }
}

void ScreenPromptPurchaseWithDiamonds::update() {
    // Repricing stops once flagCloseScreenClick is set, so the label and diamondCost stay put
    // while the prompt goes away.
    if (handOver_.kind == CURRENCY_TYPE::TIME && !flagCloseScreenClick) updateIdleTruckTimeCost();
}

// Recomputes both the label and diamondCost, the value the buy click charges, so the two stay in
// step. The kingdom, truck and end time must all be known; otherwise the cost is 0.
void ScreenPromptPurchaseWithDiamonds::updateIdleTruckTimeCost() {
    const WorldData* world = kingdom(handOver_.worldId);
    const KingdomSaveData* save = kingdomSave(handOver_.worldId);
    const TruckSaveData* truck = save ? save->GetTruck() : nullptr;
    if (!world || !truck || !idleEndTime) {
        diamondCost = 0;
    } else {
        // Milliseconds become seconds with the fraction kept: an end 90,500 ms ahead gives 90.5.
        // The full run is passed in seconds too, so 60 idle minutes become 3,600. Past the end
        // time the value is negative and goes to the economy code as it is.
        const double secondsLeft = idleEndTime->millisecondsSince(
                                       purchaseNow(gameObject().world().service<TimeManager>())) /
                                   1000.0;
        diamondCost = economy::DiamondsForIdleTime(secondsLeft, world->GetIdleMinutes() * 60.0,
                                                   truck->CalculateIdlePayout(), purchaseFactors());
    }
    setText(diamondPriceText, std::to_string(diamondCost));
}

// Checks come before any change: a missing player, a missing kind or too few diamonds leaves the
// balance untouched. After that the order matters, because the effect must be applied before the
// save and the save made before listeners react.
void ScreenPromptPurchaseWithDiamonds::PurchaseWithDiamonds() {
    // While a video is offered there is no diamond price to pay.
    if (flagCloseScreenClick || offersVideo_) return;
    PlayButtonClickSFX();
    Save::PlayerData* p = purchasePlayer();
    if (!p || !handOver_.kind) return;
    // Holding exactly the price is enough: 8 diamonds against a cost of 8 leave 0 and pass, while
    // 5 leave -3 and open the other prompt. This prompt is not closed on that path, so the player
    // can come back and click again.
    if (p->Diamonds() - diamondCost < 0) {
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN);
        return;
    }
    closeAfterPayment(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE);
    const CURRENCY_TYPE kind = *handOver_.kind;
    p->SpendDiamonds(diamondCost, "buy_with_diamonds_" + currencyTypeName(kind));
    // Stays true unless apply() finishes the purchase by itself.
    bool raiseAction = true;
    apply(kind, raiseAction);
    // One save after both steps, so the stored data holds the charge together with its effect.
    if (Database* db = world().service<Database>()) db->Save(false);
    if (!raiseAction) return;
    // The listeners read the kind from the Cloud while the action is raised.
    handOver_.Store();
    ConstantsEvent::dispatchPurchaseAction();
}

// Expects a loaded player, which PurchaseWithDiamonds() has checked. It runs after the diamonds
// are spent and clears raiseAction for kinds that need no listener.
void ScreenPromptPurchaseWithDiamonds::apply(CURRENCY_TYPE kind, bool& raiseAction) {
    Save::PlayerData* p = purchasePlayer();
    switch (kind) {
        case CURRENCY_TYPE::COIN:
            // The coins held and the diamonds pay together; the listener
            // delivers without charging coins again.
            p->setCoins(0);
            break;
        // Reports the spend and changes no seasoning count; raiseAction stays true so that a
        // listener can act on the purchase.
        case CURRENCY_TYPE::SEASONING: {
            const std::string name = purchaseKingdomNameOf(p->KingdomID());
            ConstantsApp::LogAnalyticsEvent(
                "hub", "DiamondsSpendIdle",
                {platform::AnalyticsParameter::number("num_diamonds", diamondCost),
                 platform::AnalyticsParameter::text("kingdom_name", name)});
            ConstantsApp::SendAttributionEvent(
                "af_diamonds_spend_idle",
                {{"af_num_diamonds", std::to_string(diamondCost)}, {"af_kingdom_name", name}});
            break;
        }
        case CURRENCY_TYPE::SAUCE: {
            // Never lowers sauce held above the maximum.
            const int max = purchaseFactors().maxSauce;
            if (p->Sauce() < max) p->setSauce(max);
            break;
        }
        case CURRENCY_TYPE::TIME: {
            KingdomSaveData* save = kingdomSave(handOver_.worldId);
            if (!save) break;
            const TruckSaveData* truck = save->GetTruck();
            // Done for the player's own kingdom and for others alike; what differs below is who
            // pays the harvest.
            save->setIdleGameEndDate("");
            if (handOver_.worldId != p->KingdomID()) {
                // The hub collects its own kingdom's harvest on the action;
                // another kingdom's is paid here, like a normal harvest.
                playClip("sfxUITruckHarvest");
                if (truck) p->setCoins(p->Coins() + truck->CalculateIdlePayout());
                // The coins were added just above, so the action is held back to keep the harvest
                // from being handled again.
                raiseAction = false;
            }
            break;
        }
        case CURRENCY_TYPE::SINGLE_PLAYER_TURNS:
            // The moves are granted directly in the running level, which leaves nothing for a
            // listener to do.
            prompts::ExtendLevelMoves(world());
            raiseAction = false;
            break;
        // These kinds change nothing here beyond the diamonds already spent; their action is still
        // raised.
        case CURRENCY_TYPE::SINGLE_PLAYER_REPLAY:
        case CURRENCY_TYPE::SINGLE_PLAYER_CITY_UNLOCK:
        case CURRENCY_TYPE::DIAMOND:
            break;
    }
}

void ScreenPromptPurchaseWithDiamonds::OnClickClose() {
    if (flagCloseScreenClick) return;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE);
    if (handOver_.kind == CURRENCY_TYPE::SINGLE_PLAYER_REPLAY)
        pw::Screens::ScreenManager::CloseScreen(
            ScreenAssets::defaultDescriptor(ScreenKey::InventoryDisplayScreen).ScreenID());
    // Declining the extra moves gives up the level, so it is ended, after the close flow has been
    // raised.
    if (handOver_.kind == CURRENCY_TYPE::SINGLE_PLAYER_TURNS) prompts::EndLevelNow(world());
}

void ScreenPromptPurchaseWithDiamonds::OnClickWatchAd() {
    if (flagCloseScreenClick || videoOpened_) return;
    PlayButtonClickSFX();
    // Set before the video opens and not cleared afterwards, so one prompt can start at most one
    // video however often the button is clicked.
    videoOpened_ = true;
    // The video may finish after the prompt has gone. The callback therefore asks the reference
    // for the prompt first, and does nothing when there is none.
    eng::Ref<ScreenPromptPurchaseWithDiamonds> self(this);
    prompts::OpenRewardedVideo([self] {
        if (auto* prompt = self.get()) prompt->DispatchAdvertisementReward();
    });
    prompts::LogVideoClaim();
}

void ScreenPromptPurchaseWithDiamonds::DispatchAdvertisementReward() {
    Save::PlayerData* p = purchasePlayer();
    // This count is what price() compares with the limit: with a limit of 3, the third video
    // raises it from 2 to 3 and the next sauce prompt asks for diamonds.
    if (p) p->setVideoAdsWatched(p->VideoAdsWatched() + 1);
    if (handOver_.kind == CURRENCY_TYPE::SAUCE) {
        ConstantsApp::SendAttributionEvent("bonus_type", {{"bonus_type", "sauce"}});
        // Must be in place before the matchmaking flow below. The reward is a free match, and the
        // sauce held does not change.
        ScreenPvpMatchmaking::matchCost = 0;  // the watched video pays the match
        if (Database* db = world().service<Database>()) db->Save(false);
        // The prompt is closed before matchmaking is entered, so the two flows must keep this
        // order.
        ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE);
        ConstantsEvent::dispatchFlow(FLOW::HUB_TO_MATCHMAKING);
        return;
    }
    eng::Log::info(
        "PromptPurchaseWithDiamonds: (DispatchAdvertisementReward) Redeemed ad for something "
        "other than sauce");
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_CLOSE);
}

void ScreenPromptPurchaseWithDiamonds::onDestroy() {
    TrayPrompt::onDestroy();
    // The clearing is conditional because another prompt may still need the shared keys; this
    // prompt works from its own copy.
    PurchaseHandOver::ClearUnlessInUse();
}

void ScreenPromptPurchaseWithDiamonds::registerType() {
    pw::ScreenTypes::add<ScreenPromptPurchaseWithDiamonds>(
        "ScreenPromptPurchaseWithDiamonds", [](ScreenPromptPurchaseWithDiamonds& s,
                                               const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "burst", s.burst);
            bindRef(ctx, f, "message", s.notEnoughMessageText);
            bindRef(ctx, f, "price", s.diamondPriceText);
            bindRef(ctx, f, "videoCaption", s.watchVideoAd);
            bindRef(ctx, f, "videoButton", s.videoAdButton);
            // The same template entry is used twice: here as an object that price() can hide, and
            // below as the source of the purchase click.
            bindRef(ctx, f, "diamondButton", s.diamondButton);
            bindRef(ctx, f, "priceRow", s.priceRow);
            bindRef(ctx, f, "badgeIcon", s.badgeIcon);
            auto* self = &s;
            wireClick(ctx, f, "diamondButton", [self] { self->PurchaseWithDiamonds(); });
            wireClick(ctx, f, "videoButton", [self] { self->OnClickWatchAd(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
