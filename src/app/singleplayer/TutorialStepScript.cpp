/*
 * Maps a tutorial step to its popup's text keys, chef corner and flags, and works out the values
 * the lessons need. Pages is a table in switch form, and Texts resolves its keys to strings in the
 * same order, filling in a kingdom name for one of them. LessonTruck and LessonRecipe look up
 * their subject in the save records, and IdleRushDiamonds prices the remainder of an idle run.
 * Nothing is cached, so a result follows the save as it stands at the call, and callers must
 * handle nullopt or 0 when records are absent.
 */
#include "app/singleplayer/TutorialStepScript.h"

#include <cmath>
#include <string>

#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/data/TruckData.h"
#include "app/data/WorldData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/economy/Prices.h"

namespace app {

namespace {

using Step = TUTORIAL_STEP;
using Corner = TutorialCorner;

}  // namespace

// The braces fill TutorialStepPages by position (keys, corner, deadClickWall, pointerAtMeter), so
// reordering the struct's fields would change the meaning of these returns.
TutorialStepPages TutorialStepScript::Pages(TUTORIAL_STEP step) {
    switch (step) {
        case Step::SELECT_TRUCK:
            return {{"tut_SELECT_TRUCK_s1"}, Corner::BottomLeft};
        case Step::COIN_FLIP:
            return {{"tut_COIN_FLIP_s1"}, Corner::TopRight};
        case Step::GAMEPLAY_BASICS:
            return {{"tut_GAMEPLAY_BASICS_s1"}, Corner::TopRight, true};
        case Step::GAMEPLAY_TURN_TIMER:
            // The explicit false holds deadClickWall's place so that true lands on pointerAtMeter.
            return {{"tut_GAMEPLAY_TURN_TIMER_s1"}, Corner::BottomLeft, false, true};
        case Step::GAMEPLAY_RECIPE:
            return {{"tut_GAMEPLAY_RECIPE_s1", "tut_GAMEPLAY_RECIPE_s2"}, Corner::BottomLeft};
        case Step::FTUE_REWARD_CHECKPOINT_1:
            return {{"tut_FTUE_REWARD_CHECKPOINT_1_s1", "tut_FTUE_REWARD_CHECKPOINT_1_s2"},
                    Corner::TopRight};
        case Step::IDLE_GAME_OVERVIEW:
            return {{"tut_IDLE_GAME_OVERVIEW_s2"}, Corner::TopLeft};
        case Step::IDLE_GAME_OVERVIEW_2:
            return {{"tut_IDLE_GAME_OVERVIEW_2_s1"}, Corner::TopLeft};
        case Step::IDLE_GAME_OVERVIEW_3:
            return {{"tut_IDLE_GAME_OVERVIEW_3_s1", "tut_IDLE_GAME_OVERVIEW_3_s2",
                     "tut_IDLE_GAME_OVERVIEW_3_s3"},
                    Corner::TopRight};
        case Step::IDLE_GAME_OVERVIEW_4:
            return {{"tut_IDLE_GAME_OVERVIEW_4_s1"}, Corner::TopLeft};
        case Step::TRUCK_UPGRADE:
            return {{"tut_TRUCK_UPGRADE_s3"}, Corner::TopLeft};
        case Step::TRUCK_UPGRADE_3: {
            // The chef stands clear of the lesson truck's card.
            const std::optional<int> truck = LessonTruck();
            // Trucks 0 and 1 give TopRight and truck 2 gives TopLeft; another id, or no truck,
            // gives None while the page is still returned.
            const Corner corner = !truck                         ? Corner::None
                                  : (*truck == 0 || *truck == 1) ? Corner::TopRight
                                  : *truck == 2                  ? Corner::TopLeft
                                                                 : Corner::None;
            return {{"tut_TRUCK_UPGRADE_3_s1"}, corner};
        }
        case Step::TRUCK_UPGRADE_4:
            return {{"tut_TRUCK_UPGRADE_4_s1"}, Corner::TopRight};
        case Step::RECIPE_UPGRADE:
            return {{"tut_RECIPE_UPGRADE_s1", "tut_RECIPE_UPGRADE_s2"}, Corner::TopLeft};
        case Step::RECIPE_UPGRADE_2:
            return {{"tut_RECIPE_UPGRADE_2_s1"}, Corner::TopRight};
        case Step::RECIPE_UPGRADE_3:
            return {{"tut_RECIPE_UPGRADE_3_s1"}, Corner::TopRight};
        case Step::KINGDOM_UNLOCK:
            return {{"tut_KINGDOM_UNLOCK_s1", "tut_KINGDOM_UNLOCK_s2"}, Corner::TopRight};
        case Step::KINGDOM_2_TUTORIAL:
            return {{"tut_KINGDOM_2_TUTORIAL_s1"}, Corner::TopRight, true};
        case Step::KINGDOM_4_TUTORIAL:
            return {{"tut_KINGDOM_4_TUTORIAL_s1"}, Corner::TopRight, true};
        default:
            return {};
    }
}

std::vector<std::string> TutorialStepScript::Texts(TUTORIAL_STEP step) {
    std::vector<std::string> texts;
    const TutorialStepPages pages = Pages(step);
    for (std::size_t i = 0; i < pages.keys.size(); ++i) {
        // Page 0 of KINGDOM_UNLOCK is a format string that takes kingdom 1's name; without that
        // record the name is blank. Page 1 goes through the plain lookup.
        if (step == Step::KINGDOM_UNLOCK && i == 0) {
            const WorldData* next = Database::Kingdoms().get(1);
            texts.push_back(I18n::GetStringFormat(pages.keys[i], {next ? next->Name() : ""}));
            continue;
        }
        texts.push_back(I18n::GetString(pages.keys[i]));
    }
    return texts;
}

std::optional<int> TutorialStepScript::LessonTruck() {
    Save::PlayerData* player = Database::PlayerData();
    InventoryData* inventory = Database::InventoryData();
    // The player record is required even for the kingdom 0 fallback, which itself reads the
    // inventory.
    if (!player) return std::nullopt;
    if (const KingdomSaveData* kingdom = player->GetKingdom(); kingdom && kingdom->HasTruck())
        return kingdom->AssignedTruckID();
    if (inventory)
        if (const KingdomSaveData* first = inventory->kingdoms().get(0); first && first->HasTruck())
            return first->AssignedTruckID();
    return std::nullopt;
}

// Falls back differently from LessonTruck: kingdom 0 is not consulted, and the search takes the
// first unlocked and owned truck in table order. If the current kingdom has no truck, kingdom 0
// holds truck 2 and truck 0 is also owned, LessonTruck gives 2 while the recipe can be truck 0's.
std::optional<int> TutorialStepScript::LessonRecipe() {
    Save::PlayerData* player = Database::PlayerData();
    InventoryData* inventory = Database::InventoryData();
    if (!player || !inventory) return std::nullopt;
    int truckId = -1;
    if (const KingdomSaveData* kingdom = player->GetKingdom(); kingdom && kingdom->HasTruck())
        truckId = kingdom->AssignedTruckID();
    // Here -1 means no truck so far. If the search finds none either, the lookup below is made
    // with -1, and a null result becomes nullopt.
    if (truckId == -1)
        for (const auto& [id, truck] : Database::Trucks()) {
            const TruckSaveData* save = inventory->trucks().get(id);
            if (save && const_cast<TruckSaveData*>(save)->Unlocked() && save->Owned()) {
                truckId = id;
                break;
            }
        }
    const TruckData* truck = Database::Trucks().get(truckId);
    if (!truck) return std::nullopt;
    return truck->DefaultRecipeID();
}

int TutorialStepScript::IdleRushDiamonds(const TimeManager* clock) {
    Save::PlayerData* player = Database::PlayerData();
    const KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    const WorldData* world = kingdom ? kingdom->ManifestData() : nullptr;
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    // world and truck are null whenever kingdom is, so testing them first makes the kingdom
    // dereference valid.
    if (!world || !truck || !kingdom->IsIdling()) return 0;
    const std::optional<DateTime> end = DateText::parseGeneral(kingdom->IdleGameEndDate());
    if (!end) return 0;
    const DateTime now = clock ? clock->GetCurrentDateTime() : DateTime::UtcNow();
    const double secondsLeft = end->millisecondsSince(now) / 1000.0;
    // A run whose end has passed costs 0 even if the kingdom still counts as idling.
    if (secondsLeft <= 0) return 0;
    // Both durations go in as seconds: with 90000 ms left of a 30-minute run the arguments are 90
    // and 1800.
    return economy::DiamondsForIdleTime(secondsLeft, world->GetIdleMinutes() * 60.0,
                                        truck->CalculateIdlePayout(),
                                        PriceFactors::FromRemote(Database::RemoteSettingsData()));
}

}  // namespace app
