/*
 * Turns a recipe's change of state into analytics. The state is first mapped to an event name,
 * then the level id and the player's city or kingdom name are looked up and sent with the recipe's
 * name. Single-player sends one event under "1p"; otherwise one goes out under "pvp" and a second,
 * with the same values, to attribution.
 */
#include "app/recipes/RecipeAnalytics.h"

#include <string>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/match/LevelManager.h"

namespace app {

namespace {

// An id without a record gives an empty name, so the event still goes out with that parameter
// blank.
template <class Map>
std::string recordName(const Map& records, int id) {
    const auto* record = records.get(id);
    return record ? record->Name() : std::string();
}

}  // namespace

void LogRecipeStateAnalytics(const RecipeData& record, RecipeState entering, bool singlePlayer) {
    using platform::AnalyticsParameter;
    // Null for the remaining states, which ends the call before any database read.
    const char* event = entering == RecipeState::Ready  ? "RecipeCharged"
                        : entering == RecipeState::Used ? "RecipeFired"
                                                        : nullptr;
    if (!event) return;
    const Save::PlayerData* player = Database::PlayerData();
    const int levelId = LevelManager::CurrentLevelId();
    const std::string recipeName = record.Name();
    if (singlePlayer) {
        const std::string city =
            player ? recordName(Database::Cities(), player->LunchBreakCityID()) : "";
        ConstantsApp::LogAnalyticsEvent("1p", event,
                                        {AnalyticsParameter::text("recipe_name", recipeName),
                                         AnalyticsParameter::text("city_name", city),
                                         AnalyticsParameter::number("level_id", levelId)});
        return;
    }
    const std::string kingdom = player ? recordName(Database::Kingdoms(), player->KingdomID()) : "";
    ConstantsApp::LogAnalyticsEvent("pvp", event,
                                    {AnalyticsParameter::text("recipe_name", recipeName),
                                     AnalyticsParameter::text("kingdom_name", kingdom),
                                     AnalyticsParameter::number("level_id", levelId)});
    // A two-way choice is enough here: only Ready and Used get past the check on the event name.
    ConstantsApp::SendAttributionEvent(
        entering == RecipeState::Ready ? "af_pvp_recipe_charged" : "af_pvp_recipe_fired",
        {{"af_recipe_name", recipeName},
         {"af_kingdom_name", kingdom},
         {"af_level_id", std::to_string(levelId)}});
}

}  // namespace app
