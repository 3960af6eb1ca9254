// Main's analytics of a match start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/DatabaseFixture.h"
#include "app/shell/Main.h"
#include "engine/json/record.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

// Makes a default record with only its name set, because the events identify kingdoms, trucks,
// recipes and cities by name. It works for any default-constructible type with an assignable name
// member.
template <class Record>
Record named(const char* name) {
    Record record;
    record.name = name;
    return record;
}

using app::ConstantsApp;
using app::Main;
using platform::AnalyticsParameter;

// Kingdom 2 with truck 5 (two recipes) and 3 stars; city 4; truck 101 for
// single-player matches.
class MainGameStartTest : public test::DatabaseFixture {
protected:
    // Main and ConstantsApp keep static state, so it is set anew for each test. The manifests are
    // filled before the player's data refers to their ids.
    void SetUp() override {
        Main::resetForTests();
        ConstantsApp::OfflineModeEnabled = true;
        // With this flag off, analytics events are dropped and the event lists below would be
        // empty.
        ConstantsApp::AnalyticsEnabled = true;
        // The services are handed over as pointers to members of the test, so they have to outlive
        // the events sent through them.
        ConstantsApp::bindServices(&analytics, &attribution);
        db = loaded();
        db->kingdomManifest.Set(2, named<app::WorldData>("KINGDOM_PIZZA"));
        db->truckManifest.Set(5, named<app::TruckData>("TRUCK_TACO"));
        db->truckManifest.Set(101, named<app::TruckData>("TRUCK_LUNCH"));
        db->recipeManifest.Set(7, named<app::RecipeData>("RECIPE_SOUP"));
        db->recipeManifest.Set(8, named<app::RecipeData>("RECIPE_PIE"));
        db->singlePlayerCityManifest.Set(4, named<app::SinglePlayerCityData>("CITY_DOCKS"));
        app::Save::PlayerData& player = *app::Database::PlayerData();
        // The match setup is found by following ids: kingdom 2 has truck 5 assigned, truck 5 holds
        // recipes 7 and 8, and each id leads to the name in its manifest.
        player.setKingdomID(2);
        player.setLunchBreakCityID(4);
        app::InventoryData& inventory = *app::Database::InventoryData();
        // A text that cannot be read ends the set-up here, before a test compares events built
        // from half-filled data.
        ASSERT_TRUE(eng::fromJsonOverwrite(R"({"assignedTruckID":5,"stars":3})",
                                           inventory.GetKingdomData(2)));
        ASSERT_TRUE(eng::fromJsonOverwrite(R"({"recipeIDs":[7,8]})", inventory.GetTruckData(5)));
    }
    // A test may leave isSinglePlayerFlow set to true, which would change the branch taken by the
    // next one.
    void TearDown() override { Main::resetForTests(); }

    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    app::Database* db = nullptr;
};

// The arguments are the level and the day. Both player_star_count and day_match_started are 3
// here, but the stars come from the kingdom's inventory and the day from the second argument.
TEST_F(MainGameStartTest, PvpStartSendsTheMatchSetupToAnalyticsAndAttribution) {
    Main::logGameStartEvents(12, 3);
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "StartMatch");
    // The order of the parameters is compared too. The truck has only two recipes, so the third
    // slot is reported as "none".
    EXPECT_EQ(events[0].parameters,
              (std::vector<AnalyticsParameter>{
                  AnalyticsParameter::text("kingdom_name", "KINGDOM_PIZZA"),
                  AnalyticsParameter::number("level_id", 12),
                  AnalyticsParameter::text("truck_equipped", "TRUCK_TACO"),
                  AnalyticsParameter::text("recipe_equipped_1", "RECIPE_SOUP"),
                  AnalyticsParameter::text("recipe_equipped_2", "RECIPE_PIE"),
                  AnalyticsParameter::text("recipe_equipped_3", "none"),
                  AnalyticsParameter::number("player_star_count", 3),
                  AnalyticsParameter::number("day_match_started", 3),
                  AnalyticsParameter::text("category", "pvp")}));
    // Attribution gets the same values as text under keys with an "af_" prefix. The category is
    // left out there, as the event's name already contains it.
    const auto sent = attribution.events("af_pvp_start_match");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].values, (platform::EventValues{{"af_kingdom_name", "KINGDOM_PIZZA"},
                                                     {"af_level_id", "12"},
                                                     {"af_truck_equipped", "TRUCK_TACO"},
                                                     {"af_recipe_equipped_1", "RECIPE_SOUP"},
                                                     {"af_recipe_equipped_2", "RECIPE_PIE"},
                                                     {"af_recipe_equipped_3", "none"},
                                                     {"af_player_star_count", "3"},
                                                     {"af_day_match_started", "3"}}));
}

// The campaign takes its data from elsewhere: the city is the player's lunch break city 4, and the
// truck is number 101 instead of the assigned truck 5. Recipes and stars are not sent, and
// attribution receives nothing.
TEST_F(MainGameStartTest, SinglePlayerStartSendsOnlyTheCampaignEvent) {
    // The flag chooses the branch inside logGameStartEvents(), so it has to be set before the
    // call.
    Main::isSinglePlayerFlow = true;
    Main::logGameStartEvents(40, 7);
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{
                                        AnalyticsParameter::text("city_name", "CITY_DOCKS"),
                                        AnalyticsParameter::number("level_id", 40),
                                        AnalyticsParameter::text("truck_equipped", "TRUCK_LUNCH"),
                                        AnalyticsParameter::number("day_match_started", 7),
                                        AnalyticsParameter::text("category", "1p")}));
    EXPECT_TRUE(attribution.events().empty());
}

// Slots count from 0: slot 1 is recipe 8, the pie. Slot 2 lies just behind the last recipe and -1
// before the first, and both give "none" instead of reading outside the list.
TEST_F(MainGameStartTest, EquippedRecipeIsNoneOutsideTheTrucksSlotsAndWithoutATruck) {
    EXPECT_EQ(Main::getEquippedRecipe(1), "RECIPE_PIE");
    EXPECT_EQ(Main::getEquippedRecipe(2), "none");
    EXPECT_EQ(Main::getEquippedRecipe(-1), "none");
    app::Database::PlayerData()->setKingdomID(0);  // no truck assigned there
    EXPECT_EQ(Main::getEquippedRecipe(0), "none");
    // The result depends on the clock, so only its range can be checked. It runs from 1 to 7, not
    // from 0 to 6.
    const int today = Main::dayOfWeekToday();
    EXPECT_GE(today, 1);
    EXPECT_LE(today, 7);
}

}  // namespace
