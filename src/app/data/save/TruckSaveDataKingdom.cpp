// A truck's kingdom: idling there, moving, and the idle payout.
#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "app/common/CloudKeys.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/Scaling.h"
#include "app/data/TimeManager.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/data/save/CollectionRules.h"
#include "app/data/save/TruckSaveData.h"
#include "pw/cloud/Cloud.h"

namespace app {

using platform::AnalyticsParameter;

namespace {

// The clock of the database holding the inventory; the device's without one.
DateTime kingdomClockNow(const InventoryData& inventory) {
    const SaveRecordHost* host = inventory.Host();
    // Either the host or its clock may be missing, and both cases fall through to the device's
    // clock in UTC.
    if (const TimeManager* clock = host ? host->RecordClock() : nullptr)
        return clock->GetCurrentDateTime();
    return SystemClock::shared().UtcNow().toUtc();
}

std::string kingdomNameOf(int kingdomId) {
    return collection::nameOf(Database::Kingdoms().get(kingdomId));
}

void openFinishNowPrompt(int kingdomId) {
    // Both values are set before the flow is dispatched, so they are in place when the prompt
    // opens.
    pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::TIME));
    // std::any keeps the exact type, so a reader has to ask for std::int32_t; the cast fixes that
    // type here.
    pw::Cloud::set(CLOUD::INT_WORLD_ID, static_cast<std::int32_t>(kingdomId));
    ConstantsEvent::dispatchFlow(FLOW::PROMPT_PURCHASE_WITH_DIAMONDS_OPEN);
}

void addCoins(int amount) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::warning("Idle harvest: no player record; " + std::to_string(amount) +
                          " coins not paid");
        return;
    }
    // Added in 64 bits and then capped, because an int sum could overflow: 2147483000 + 1000 is
    // stored as 2147483647.
    const long long total = static_cast<long long>(player->Coins()) + amount;
    player->setCoins(static_cast<int>(std::min<long long>(total, INT32_MAX)));
}

}  // namespace

int TruckSaveData::IdlePayout(int level, int kingdomId) {
    const RemoteSettingsData& remote = collection::remoteSettings();
    // With base 5, level 3 and factor 0.5 the product is 7.5, which gives 8 coins; at level 1 it
    // is 2.5, which gives 2.
    const float coins = static_cast<float>(remote.IdleGameBaseReward()) *
                        static_cast<float>(level) * remote.WorldRewardsScaleFactor(kingdomId);
    return RoundHalfToEven(coins);
}

bool TruckSaveData::IsIdling() const {
    if (assignedKingdomID == -1) return false;
    const InventoryData* inventory = Database::InventoryData();
    // Uses the plain lookup instead of GetKingdomData, which may make a missing record; a query
    // must not add one. A missing inventory or kingdom counts as not idling.
    const KingdomSaveData* kingdom =
        inventory ? inventory->kingdoms().get(assignedKingdomID) : nullptr;
    return kingdom && kingdom->IsIdling();
}

// The inventory record must exist, since it is dereferenced unchecked; AssignToKingdom tests it
// first. The caller also makes sure that the kingdom has a run.
bool TruckSaveData::collectFinishedRun(int kingdomId, int promptKingdomId) {
    InventoryData& inventory = *Database::InventoryData();
    KingdomSaveData& kingdom = inventory.GetKingdomData(kingdomId);
    const std::optional<DateTime> end = DateText::parseGeneral(kingdom.IdleGameEndDate());
    if (!end)
        eng::Log::warning("Idle run of kingdom " + std::to_string(kingdomId) +
                          ": unreadable end \"" + kingdom.IdleGameEndDate() +
                          "\"; counted as finished");
    // A run that ends exactly now still counts as going: with an end of 12:00:00 it can be
    // collected only once the clock is past that moment. An unreadable end skips this test, so a
    // damaged date cannot block the truck for good.
    if (end && *end >= kingdomClockNow(inventory)) {
        openFinishNowPrompt(promptKingdomId);
        return false;
    }
    kingdom.setIdleGameEndDate("");
    CollectionFeedback::play("sfxUITruckHarvest");
    // Pays by this truck's level and by the factor of the kingdom where the run took place, which
    // need not be the one the truck is moving to.
    addCoins(IdlePayout(level, kingdomId));
    return true;
}

// Works in a fixed order: refuse a locked target, settle the target's run, settle the old
// kingdom's run, leave the old kingdom, then link the new one. A run still going in either kingdom
// ends the move before any link changes. Coins already collected from the target stay paid even if
// the old kingdom then stops the move.
void TruckSaveData::AssignToKingdom(int kingdomId) {
    InventoryData* inventory = Database::InventoryData();
    if (!inventory) {
        eng::Log::warning("AssignToKingdom: no inventory record yet");
        return;
    }
    // By id each time: making a kingdom's record may move the others.
    auto kingdom = [inventory](int id) -> KingdomSaveData& {
        return inventory->GetKingdomData(id);
    };
    if (!kingdom(kingdomId).Unlocked()) {
        eng::Log::warning("Can only equip to unlocked worlds!");
        return;
    }
    if (kingdom(kingdomId).IsIdling()) {
        // The finish-now prompt is about the kingdom the player is in.
        const Save::PlayerData* player = Database::PlayerData();
        if (!collectFinishedRun(kingdomId, player ? player->KingdomID() : kingdomId)) return;
    }
    if (assignedKingdomID != -1) {
        if (IsIdling() && !collectFinishedRun(assignedKingdomID, assignedKingdomID)) return;
        // Choosing the kingdom where the truck already is keeps the link, and the steps below
        // simply write it again.
        if (assignedKingdomID != kingdomId) UnequipFromCurrentKingdom();
    }
    const std::string truckName = collection::nameOf(ManifestData());
    const Save::PlayerData* player = Database::PlayerData();
    collection::logEvent("EquipTruck",
                         {AnalyticsParameter::text("truck_name", truckName),
                          AnalyticsParameter::number("truck_level", level),
                          AnalyticsParameter::text("kingdom_name", kingdomNameOf(kingdomId))},
                         "af_collection_equip_truck",
                         {{"af_truck_name", truckName},
                          {"af_truck_level", std::to_string(level)},
                          {"af_kingdom_name", player ? kingdomNameOf(player->KingdomID()) : ""}});
    // The link is stored on both sides, as the kingdom's id here and the truck's id in the
    // kingdom, and the two must change together.
    assignedKingdomID = kingdomId;
    setIsDirty(true);
    kingdom(kingdomId).setAssignedTruckID(id);
}

void TruckSaveData::UnequipFromCurrentKingdom() {
    if (assignedKingdomID == -1) return;
    // The kingdom is released first because its id is still needed for the lookup. Without an
    // inventory record the truck alone is freed.
    if (InventoryData* inventory = Database::InventoryData())
        inventory->GetKingdomData(assignedKingdomID).setAssignedTruckID(-1);
    assignedKingdomID = -1;
    setIsDirty(true);
}

}  // namespace app
