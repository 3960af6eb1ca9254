/*
 * Holds one requested kingdom until the main hub loads, waits a short settling time and then
 * starts the search. The kingdom passes from pending_ into the timer's callback, so a request is
 * used up by one hub load.
 */
#include "app/ui/matchmaking/SearchAtHub.h"

#include <string>

#include "app/common/AppState.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

constexpr int kSearchDefaultTruck = 0;

void startSearch(int kingdom) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::warning("[SearchAtHub] No player record; no search started");
        return;
    }
    player->setKingdomID(kingdom);
    // Before the first-run truck choice the kingdom has no truck yet.
    if (InventoryData* inventory = Database::InventoryData()) {
        // A negative truck ID means none assigned; an existing assignment is kept.
        KingdomSaveData& record = inventory->GetKingdomData(kingdom);
        if (record.AssignedTruckID() < 0) record.setAssignedTruckID(kSearchDefaultTruck);
    }
    eng::Log::info("[SearchAtHub] Searching for an opponent in kingdom " +
                   std::to_string(player->KingdomID()));
    ConstantsEvent::dispatchFlow(FLOW::HUB_TO_MATCHMAKING);
}

}  // namespace

void SearchAtHub::Request(int kingdom) {
    pending_ = kingdom;
    // A second request before the hub loads only replaces the kingdom. A negative one leaves the
    // subscription in place, and onHubLoaded then finds nothing to do.
    if (kingdom < 0 || hub_) return;
    hub_ = AppState::OnMainHubLoaded.subscribe([this](GameStateEnum) { onHubLoaded(); });
}

void SearchAtHub::onHubLoaded() {
    // Ends the subscription, so later returns to the hub start no search.
    hub_.reset();
    if (pending_ < 0) return;
    const int kingdom = pending_;
    pending_ = -1;
    pw::Timer::start([kingdom] { startSearch(kingdom); }, kHubSettleSeconds, "search-at-hub");
}

}  // namespace app
