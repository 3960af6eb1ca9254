/*
 * Checks which record packages stay open when Main drops those of all kingdoms or cities except
 * the current one. The fixture writes small packages with matching records for three kingdoms and
 * three cities; openAll() opens them through the records, and two helpers read back which ids are
 * still open. The id to keep comes from the player's record, so a test sets it before it calls the
 * unload function.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/data/Database.h"
#include "app/data/RecordPackageFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/shell/Main.h"
#include "engine/log.h"

namespace {

using app::Database;
using app::Main;

class UnloadExceptCurrentTest : public test::RecordPackageFixture {
protected:
    // For each id there is one package for the kingdom and two for the city, menu and background.
    // Id 1, for example, gives kingdoms/k1, cities/c1/menu and cities/c1/bg.
    UnloadExceptCurrentTest() {
        for (int id : {0, 1, 2}) {
            const std::string name = "k" + std::to_string(id);
            // The sprite in the package has the name that the record stores as farBGSpriteName, so
            // that openAll() can find it.
            addPackage("kingdoms/" + name, {}, {name + "_far"});
            app::WorldData kingdom;
            kingdom.id = id;
            kingdom.backgroundSpriteAssetPath = "kingdoms/" + name;
            kingdom.farBGSpriteName = name + "_far";
            kingdom.rewardTiers = {0};
            Database::Instance()->kingdomManifest.Set(id, kingdom);

            const std::string city = "c" + std::to_string(id);
            addPackage("cities/" + city + "/menu", {}, {city + "_map"});
            addPackage("cities/" + city + "/bg", {}, {city + "_bg"});
            app::SinglePlayerCityData record;
            record.id = id;
            record.regionMapName = city + "_map";
            record.menuSpriteAssetPath = "cities/" + city + "/menu";
            record.backgroundSpriteAssetPath = "cities/" + city + "/bg";
            record.bgSpriteList = {city + "_bg"};
            record.followerValues = {100};
            Database::Instance()->singlePlayerCityManifest.Set(id, record);
        }
    }
    // Loading a sprite opens the package that holds it. ASSERT_TRUE requires a function that
    // returns void, and a failure leaves only this helper, though it still marks the test as
    // failed.
    void openAll() {
        for (const auto& [id, kingdom] : Database::Kingdoms())
            ASSERT_TRUE(kingdom.LoadAndGetBackgroundSpriteAsset(store, kingdom.FarBGSpriteName()));
        for (const auto& [id, city] : Database::Cities()) {
            // The map sprite opens the menu package and the background sprite the other one, so
            // both loads are needed to open a city fully.
            ASSERT_TRUE(city.LoadAndGetCitySpriteAsset(store, city.RegionMapName()));
            ASSERT_TRUE(city.LoadAndGetBackgroundSpriteAsset(store, 0, city.BgSpriteList()[0]));
        }
    }
    static std::set<int> openKingdoms() {
        std::set<int> open;
        for (const auto& [id, kingdom] : Database::Kingdoms())
            if (kingdom.AssetBundle()) open.insert(id);
        return open;
    }
    // Cities with both packages open; a city with only one fails the test.
    static std::set<int> openCities() {
        std::set<int> open;
        for (const auto& [id, city] : Database::Cities()) {
            // EXPECT_EQ is used because the ASSERT forms do not compile in a function that returns
            // a value. The id is added to the message to name the city.
            EXPECT_EQ(city.AssetBundle() != nullptr, city.MenuAssetBundle() != nullptr) << id;
            if (city.AssetBundle()) open.insert(id);
        }
        return open;
    }
};

TEST_F(UnloadExceptCurrentTest, TwoPlayerMatchKeepsOnlyTheCurrentKingdom) {
    struct Case {
        int kingdom;
        std::set<int> kept;
    };
    // Kingdom 0 is included to show that 0 counts as an ordinary id here and not as "no kingdom".
    const Case cases[] = {{0, {0}}, {1, {1}}, {2, {2}}};
    for (const Case& c : cases) {
        Database::PlayerData()->setKingdomID(c.kingdom);
        // Each round closes two kingdoms, so all are opened again. Otherwise kingdom 1 would
        // already be closed when the second round has to keep it.
        openAll();
        // Created after openAll(), so only lines written by the unloading count.
        eng::LogCapture log;
        Main::UnloadKingdomAssetsExceptCurrent(world);
        EXPECT_EQ(openKingdoms(), c.kept) << c.kingdom;
        EXPECT_EQ(openCities(), (std::set<int>{0, 1, 2})) << "cities are not the kingdoms' to drop";
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(UnloadExceptCurrentTest, CampaignLevelKeepsBothPackagesOfTheCurrentCityOnly) {
    Database::PlayerData()->setLunchBreakCityID(1);
    openAll();
    Main::UnloadCityAssetsExceptCurrent(world);
    EXPECT_EQ(openCities(), std::set<int>{1});
    EXPECT_EQ(openKingdoms(), (std::set<int>{0, 1, 2}));
    // What went opens again on its next request.
    const app::SinglePlayerCityData& city0 = *Database::Cities().get(0);
    EXPECT_TRUE(city0.LoadAndGetCitySpriteAsset(store, "c0_map"));
    // Only the menu package has been requested again, so openCities() is of no use here: it fails
    // for a city with one of its two packages open.
    EXPECT_NE(city0.MenuAssetBundle(), nullptr);
}

// The packages exist but none has been opened, so the unload functions meet only records without a
// bundle.
TEST_F(UnloadExceptCurrentTest, NothingOpenNothingToDo) {
    eng::LogCapture log;
    Main::UnloadKingdomAssetsExceptCurrent(world);
    Main::UnloadCityAssetsExceptCurrent(world);
    EXPECT_TRUE(openKingdoms().empty());
    EXPECT_TRUE(openCities().empty());
    EXPECT_TRUE(log.lines().empty());
}

// A plain TEST, because the fixture above relies on a Database. Without one there is no current id
// and no record to go through, and the test passes if both calls simply return.
TEST(UnloadExceptCurrentWithoutDatabaseTest, DoesNothing) {
    ASSERT_EQ(Database::Instance(), nullptr);
    const eng::World world;
    Main::UnloadKingdomAssetsExceptCurrent(world);
    Main::UnloadCityAssetsExceptCurrent(world);
}

}  // namespace
