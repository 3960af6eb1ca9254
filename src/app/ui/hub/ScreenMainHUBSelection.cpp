// The hub's kingdom paging (arrows and horizontal swipes), the truck swipes
// (vertical) and the current kingdom's display: play, or a padlock with the
// stars still missing, or a request to equip a truck.
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/OptionalParts.h"
#include "app/ui/hub/HubSelection.h"
#include "app/ui/hub/KingdomManager.h"
#include "app/ui/hub/ScreenMainHUB.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// Moves the player between kingdoms and trucks and redraws the hub to match. A swipe or arrow
// picks a target through HubSelection, writes it to the player's data and goes on to
// afterKingdomChange, or to the end of truckSwipe for a truck; both raise their event, call
// OnEquipInventoryItem and save last. OnEquipInventoryItem ends in CheckWorldUnlocked, which alone
// picks between play, padlock and truck request. Paging and truck swipes are refused while
// KingdomManager is tweening. The records come from the inventory, and a missing one counts as a
// locked kingdom.
KingdomSaveData* kingdomRecord(int id) {
    InventoryData* inventory = Database::InventoryData();
    return inventory ? &inventory->GetKingdomData(id) : nullptr;
}

bool kingdomUnlocked(int id) {
    KingdomSaveData* record = kingdomRecord(id);
    return record && record->Unlocked();
}

// Without remote settings only one kingdom counts as enabled.
int enabledKingdoms() {
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    return remote ? remote->NumWorldsEnabled() : 1;
}

void setLabelHeight(eng::Label* label, float y) {
    if (!label) return;
    if (eng::RectTransform* rect = label->gameObject().rectTransform())
        rect->setAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

void ScreenMainHUB::OnEventInput(pw::INPUT_TYPE type, bool down) {
    if (!ConstantsApp::hubInputEnabled || !down) return;
    // The time is noted before the handlers run, so it is set even when a swipe leads nowhere. It
    // is unscaled, and so does not depend on the game's time scale.
    switch (type) {
        case pw::INPUT_TYPE::SWIPE_LEFT:
        case pw::INPUT_TYPE::SWIPE_RIGHT:
        case pw::INPUT_TYPE::SWIPE_UP:
        case pw::INPUT_TYPE::SWIPE_DOWN:
            // A swipe that began on the idle sign pages; it does not tap the sign.
            swipedAt_ = world().time().unscaledTime;
            break;
        default:
            break;
    }
    switch (type) {
        case pw::INPUT_TYPE::SWIPE_LEFT:
            return OnClickNextWorld();
        case pw::INPUT_TYPE::SWIPE_RIGHT:
            return OnClickPreviousWorld();
        case pw::INPUT_TYPE::SWIPE_UP:
            return OnClickPreviousTruck();
        case pw::INPUT_TYPE::SWIPE_DOWN:
            return OnClickNextTruck();
        default:
            // The back key included: the hub never closes itself.
            return;
    }
}

// The sound plays and the direction is set even if no kingdom can be reached.
// KingdomSwipeDirection has to be set before afterKingdomChange, whose event listeners may read
// it.
void ScreenMainHUB::OnClickNextWorld() {
    Save::PlayerData* player = Database::PlayerData();
    if (KingdomManager::IsTweening || !player) return;
    playSound("sfxTurnSlideOut", 0.5f);
    KingdomSwipeDirection = 1;
    const auto target =
        HubSelection::nextKingdom(player->KingdomID(), enabledKingdoms(), kingdomUnlocked);
    if (!target) return;
    player->setKingdomID(*target);
    afterKingdomChange();
}

void ScreenMainHUB::OnClickPreviousWorld() {
    Save::PlayerData* player = Database::PlayerData();
    // Kingdom 0 is the first, so a swipe back from it is dropped before the sound.
    if (KingdomManager::IsTweening || !player || player->KingdomID() == 0) return;
    playSound("sfxTurnSlideOut", 0.5f);
    KingdomSwipeDirection = -1;
    const auto target = HubSelection::previousKingdom(player->KingdomID(), kingdomUnlocked);
    if (!target) return;
    player->setKingdomID(*target);
    afterKingdomChange();
}

// The order matters at the end: refreshing the arrows can clear a record's newly unlocked mark and
// listeners may change data, so saving last stores all of it.
void ScreenMainHUB::afterKingdomChange() {
    refreshHubArrows();
    logHubEvent("ChangeKingdom", "af_hub_change_kingdom", false);
    UpdateDisplay("SauceCost");
    OnKingdomChange.raise();
    OnEquipInventoryItem();
    if (Database* database = world().service<Database>()) database->Save(false);
}

// The new sprite is shown for one refresh only, because showing it clears the mark; the next
// refresh picks the plain or the locked arrow. Without an image the mark is kept, as nobody has
// seen it yet.
void ScreenMainHUB::setArrow(eng::Image* image, int kingdomId) {
    KingdomSaveData* record = kingdomRecord(kingdomId);
    if (!image || !record) return;
    if (record->NewlyUnlocked()) {
        image->setSprite(arrowNewSprite);
        record->setNewlyUnlocked(false);
    } else {
        image->setSprite(record->Unlocked() ? arrowSprite : arrowLockedSprite);
    }
}

void ScreenMainHUB::refreshHubArrows() {
    const Save::PlayerData* player = Database::PlayerData();
    if (!player) return;
    const int k = player->KingdomID();
    setActive(kingdomPrevButton, k != 0);
    // The test also keeps setArrow from asking for the record of kingdom -1.
    if (k != 0) setArrow(kingdomPrevImage, k - 1);
    const int next = HubSelection::nextArrowKingdom(k, enabledKingdoms());
    setArrow(kingdomNextImage, next);
    // The next arrow goes only when this kingdom is locked and the following one is locked or does
    // not exist. With 5 kingdoms, k = 4 gives 5 >= 5, so the lock of a kingdom 5 is never looked
    // up. From an unlocked kingdom the arrow stays, even if it leads to a locked one.
    const bool lockedHere = !kingdomUnlocked(k);
    const bool nothingAfter =
        k + 1 >= static_cast<int>(Database::Kingdoms().size()) || !kingdomUnlocked(k + 1);
    setActive(kingdomNextButton, !(lockedHere && nothingAfter));
}

// A kingdom is playable only when it is unlocked and has a truck. Anything else starts from the
// still padlock, with its animation and the truck button off, and the cases below add what
// applies. Without a kingdom record just the idle effects and the single player button are
// touched.
void ScreenMainHUB::CheckWorldUnlocked() {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    stopIdleParticles();
    setActive(singlePlayerButton, ConstantsApp::singlePlayerEnabled);
    if (!kingdom) return;
    if (kingdom->HasTruck() && kingdom->Unlocked()) {
        // Must come before hidePadlock, whose callback keeps the padlock if the play button is
        // off.
        setActive(playButton, true);
        setActive(equipTruckButton, false);
        hidePadlock();
        showIdleSign();
        return;
    }
    setActive(playButton, false);
    setActive(lockedImage, true);
    setActive(lockedOverlay, true);
    if (lockAnimation) setActive(&lockAnimation->gameObject(), false);
    setActive(equipTruckButton, false);
    hideIdleSign();
    const int k = player->KingdomID();
    if (!kingdom->Unlocked()) {
        // The first kingdom has no kingdom before it whose stars could be counted.
        if (k == 0) return;
        KingdomSaveData* previous = kingdomRecord(k - 1);
        const WorldData* previousData = Database::Kingdoms().get(k - 1);
        // Stars are earned in the kingdom before: if it asks for 30 and has 22, the text says 8
        // are missing and names that kingdom. A missing record or data gives 0, so previousData is
        // not null wherever missing is above 0.
        const int missing = previous && previousData
                                ? previousData->StarsNeededToProgress() - previous->Stars()
                                : 0;
        if (missing > 0) {
            if (lockedText)
                lockedText->setText(
                    I18n::GetStringFormat(kLockedKey, missing, previousData->Name()));
            setLabelHeight(lockedText, 237);
            showPadlock();
            return;
        }
        if (kingdom->HasTruck()) return;
    }
    if (lockedText) lockedText->setText(I18n::GetString(kEquipTruckKey));
    // The same label serves both messages at different heights, so each case sets its own.
    setLabelHeight(lockedText, 75);
    setActive(equipTruckButton, true);
}

// Without a player the name is empty and the stars read 0.
void ScreenMainHUB::OnEquipInventoryItem() {
    Save::PlayerData* player = Database::PlayerData();
    const WorldData* world = player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
    if (worldText) worldText->setText(world ? world->Name() : std::string());
    if (starsText) {
        KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
        starsText->setText(std::to_string(kingdom ? kingdom->Stars() : 0));
    }
    CheckWorldUnlocked();
}

void ScreenMainHUB::OnClickNextTruck() {
    truckSwipe(true);
}

void ScreenMainHUB::OnClickPreviousTruck() {
    const Save::PlayerData* player = Database::PlayerData();
    // Steps up to and including 10 ignore this direction; the next-truck swipe has no such limit.
    if (player && static_cast<int>(player->TutorialStep()) <= 10) return;
    truckSwipe(false);
}

void ScreenMainHUB::truckSwipe(bool upward) {
    Save::PlayerData* player = Database::PlayerData();
    InventoryData* inventory = Database::InventoryData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    if (KingdomManager::IsTweening || !kingdom || !inventory || !kingdom->Unlocked()) return;
    playSound("sfxTurnSlideOut", 0.5f);
    playSound("sfxUITruckEquip", 0.5f, 0.75f);
    const int count = static_cast<int>(Database::Trucks().size());
    // Truck ids are the manifest's; walk them by position.
    std::vector<int> ids;
    for (const auto& [id, data] : Database::Trucks())
        ids.push_back(id);
    // Stays -1 when the kingdom has no truck. With ids 2, 5 and 9 and truck 5 assigned, current is
    // 1; the search works on such positions, and its result is turned back into an id through ids.
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (ids[static_cast<std::size_t>(i)] == kingdom->AssignedTruckID()) current = i;
    // Only a truck the player owns and no kingdom uses can be picked; a negative kingdom id means
    // it is free.
    const auto found = HubSelection::nextTruck(current, count, upward, [&](int index) {
        const TruckSaveData& truck = inventory->GetTruckData(ids[static_cast<std::size_t>(index)]);
        return truck.Owned() && truck.AssignedKingdomID() < 0;
    });
    if (!found) return;
    // Nothing has been changed yet, so the callback can start the swipe over and search afresh.
    if (kingdom->IsIdling()) {
        quickTruckSwapWhileIdling([this, upward] { truckSwipe(upward); });
        return;
    }
    const int kingdomId = player->KingdomID();
    // The old truck is released first, so the kingdom does not hold two and the old one can be
    // picked again.
    if (TruckSaveData* old = kingdom->GetTruck()) old->UnequipFromCurrentKingdom();
    inventory->GetTruckData(ids[static_cast<std::size_t>(*found)]).AssignToKingdom(kingdomId);
    logHubEvent("SwapTruck", "af_hub_swap_truck", false);
    OnTruckChange.raise();
    OnEquipInventoryItem();
    if (Database* database = world().service<Database>()) database->Save(false);
}

}  // namespace app
