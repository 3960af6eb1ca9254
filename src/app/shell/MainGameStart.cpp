// Main's analytics of a match start.
#include <ctime>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/shell/Main.h"
#include "engine/log.h"

namespace app {

namespace {

// The truck of every single-player match.
constexpr int kSinglePlayerTruck = 101;

// Name key of a static record; "" (with a warning) when the id is unknown.
template <class Map>
std::string nameOf(const Map& records, int id, const char* kind) {
    // get gives a null pointer for an unknown id, which leads to the warning below instead of a
    // failed event. kind only names the sort of record in that warning.
    if (const auto* record = records.get(id)) return record->UntranslatedName();
    eng::Log::warning(std::string("[Main](logGameStartEvents) No ") + kind + " " +
                      std::to_string(id));
    return {};
}

}  // namespace

int Main::dayOfWeekToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_wday counts from Sunday as 0, so Wednesday's 3 becomes 4 and Saturday's 6 becomes 7.
    return local.tm_wday + 1;
}

// Reads the clock and passes the day on; the other overload uses the day it is given and does all
// the sending.
void Main::logGameStartEvents(int levelId) {
    logGameStartEvents(levelId, dayOfWeekToday());
}

void Main::logGameStartEvents(int levelId, int dayOfWeek) {
    using platform::AnalyticsParameter;
    Save::PlayerData* player = Database::PlayerData();
    // Without a player record neither the analytics nor the attribution event is sent.
    if (!player) {
        eng::Log::error("[Main](logGameStartEvents) No player record");
        return;
    }
    // Single-player matches end here, before the attribution event. Their truck is the fixed one,
    // not the truck assigned in the player's kingdom.
    if (isSinglePlayerFlow) {
        ConstantsApp::LogAnalyticsEvent(
            "1p", "StartMatch",
            {AnalyticsParameter::text(
                 "city_name", nameOf(Database::Cities(), player->LunchBreakCityID(), "city")),
             AnalyticsParameter::number("level_id", levelId),
             AnalyticsParameter::text("truck_equipped",
                                      nameOf(Database::Trucks(), kSinglePlayerTruck, "truck")),
             AnalyticsParameter::number("day_match_started", dayOfWeek)});
        return;
    }
    const KingdomSaveData* kingdom = player->GetKingdom();
    // A player without a current kingdom still gets both events, with 0 stars and truck id -1.
    // nameOf looks that id up like any other, so with no such record the truck name is empty and a
    // warning is logged.
    const int truckId = kingdom ? kingdom->AssignedTruckID() : -1;
    const int stars = kingdom ? kingdom->Stars() : 0;
    const std::string kingdomName = nameOf(Database::Kingdoms(), player->KingdomID(), "kingdom");
    const std::string truck = nameOf(Database::Trucks(), truckId, "truck");
    // Looked up once and used in both events, so the two agree and an unknown recipe is warned
    // about once per slot. Slots count from 0 but the parameter names from 1: slot 0 is sent as
    // recipe_equipped_1.
    const std::string recipes[] = {getEquippedRecipe(0), getEquippedRecipe(1),
                                   getEquippedRecipe(2)};
    ConstantsApp::LogAnalyticsEvent("pvp", "StartMatch",
                                    {AnalyticsParameter::text("kingdom_name", kingdomName),
                                     AnalyticsParameter::number("level_id", levelId),
                                     AnalyticsParameter::text("truck_equipped", truck),
                                     AnalyticsParameter::text("recipe_equipped_1", recipes[0]),
                                     AnalyticsParameter::text("recipe_equipped_2", recipes[1]),
                                     AnalyticsParameter::text("recipe_equipped_3", recipes[2]),
                                     AnalyticsParameter::number("player_star_count", stars),
                                     AnalyticsParameter::number("day_match_started", dayOfWeek)});
    // Attribution values are all text, so the numbers are converted: 12 stars go out as "12" here
    // but as the number 12 in the analytics event above.
    ConstantsApp::SendAttributionEvent("af_pvp_start_match",
                                       {{"af_kingdom_name", kingdomName},
                                        {"af_level_id", std::to_string(levelId)},
                                        {"af_truck_equipped", truck},
                                        {"af_recipe_equipped_1", recipes[0]},
                                        {"af_recipe_equipped_2", recipes[1]},
                                        {"af_recipe_equipped_3", recipes[2]},
                                        {"af_player_star_count", std::to_string(stars)},
                                        {"af_day_match_started", std::to_string(dayOfWeek)}});
}

std::string Main::getEquippedRecipe(int slot) {
    static const std::string none = "none";
    Save::PlayerData* player = Database::PlayerData();
    // Each step passes a null on to the next, so a missing player, kingdom or truck ends in the
    // single test below and gives "none".
    const KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    const TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    if (!truck) return none;
    const std::vector<int>& ids = truck->RecipeIDs();
    // The negative test must come first, because the cast would turn -1 into a huge index. With
    // two recipe ids, slots 0 and 1 are read and slot 2 gives "none".
    if (slot < 0 || static_cast<std::size_t>(slot) >= ids.size()) return none;
    // An id that has no recipe record gives an empty name and a warning, which differs from the
    // "none" of an empty slot.
    return nameOf(Database::Recipes(), ids[static_cast<std::size_t>(slot)], "recipe");
}

}  // namespace app
