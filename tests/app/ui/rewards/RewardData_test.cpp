/*
 * Checks how a reward record, a kind plus a list of strings, is parsed, scaled and granted to the
 * player's saved state. The first string gives the amount or item id; a value that cannot be used
 * logs its reason and parses as 0. Coins, diamonds, sauce and seasoning are multiplied by a remote
 * factor for the current city, while item ids are left alone. DoAward then changes the player,
 * inventory or campaign records, reports whether it granted something, and sets WasAwarded, which
 * blocks a second grant. State and factors must therefore be set before the award is made.
 */
#include "app/data/RewardData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/Database.h"
#include "app/data/RecordFixture.h"
#include "app/data/RemoteSettingsKeys.h"
#include "app/data/SeasoningTileType.h"
#include "app/data/WorldData.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/data/save/SinglePlayerData.h"
#include "app/data/save/TruckSaveData.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"

namespace {

namespace keys = app::RemoteSettingsKeys;
using app::REWARD_TYPE;
using app::RewardData;

// QG_ASSETS overrides the folder. Without it the path is relative, so the tests must start from a
// directory that contains assets.
std::filesystem::path assets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

// The asset store is a member, so it is built before the constructor body passes it to
// loadManifests. The tables come from the asset folder, which is why several tests ask for a
// table's size instead of assuming it.
class RewardDataTest : public test::RecordFixture {
protected:
    RewardDataTest() { app::Database::Instance()->loadManifests(store); }

    static RewardData reward(REWARD_TYPE type, std::vector<std::string> data) {
        RewardData r;
        r.Initialize(type, "rewards/test", std::move(data));
        return r;
    }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    app::Database* database() { return world.service<app::Database>(); }
    app::InventoryData& inventory() { return *app::Database::InventoryData(); }

    eng::AssetStore store{assets(), assets() / "Resources"};
};

TEST_F(RewardDataTest, CurrencyAmountsScaleByTheCurrentCitysFactorHalvesToEven) {
    struct Case {
        REWARD_TYPE type;
        const char* value;
        float factor;
        int amount;
    };
    // Exact halves go to the even neighbour: 10 x 1.25 = 12.5 gives 12, 3 x 2.5 = 7.5 gives 8, and
    // 15 x 1.5 = 22.5 gives 22. The truck row stays 3 under a factor of 2.5 because it is an id,
    // not an amount. A leading plus or minus sign is accepted.
    const Case cases[] = {
        {REWARD_TYPE::COIN, "10", 1.25f, 12},    {REWARD_TYPE::COIN, "3", 2.5f, 8},
        {REWARD_TYPE::DIAMOND, "5", 1.0f, 5},    {REWARD_TYPE::SAUCE, "15", 1.5f, 22},
        {REWARD_TYPE::SEASONING, "7", 2.0f, 14}, {REWARD_TYPE::TRUCK, "3", 2.5f, 3},
        {REWARD_TYPE::COIN, "-20", 1.0f, -20},   {REWARD_TYPE::COIN, "+4", 1.0f, 4},
    };
    for (const Case& c : cases) {
        setRemote(keys::ProgressionScaleFactor(1), c.factor);  // city id 0
        EXPECT_EQ(reward(c.type, {c.value}).ParsedNumCurrency(), c.amount)
            << app::rewardTypeName(c.type) << " " << c.value << " x " << c.factor;
    }
    player().setLunchBreakCityID(2);
    // The key takes the city id plus one, so city 2 reads key 3. Key 1 still holds 1.0 from the
    // last row; reading it by mistake would give 10 instead of 30.
    setRemote(keys::ProgressionScaleFactor(3), 3.0f);
    EXPECT_EQ(reward(REWARD_TYPE::COIN, {"10"}).ParsedNumCurrency(), 30);
}

TEST_F(RewardDataTest, OnlyCoinsDiamondsAndSauceCountAsCurrency) {
    // Seasoning is scaled like a currency, yet it does not count as one here.
    const std::pair<REWARD_TYPE, bool> cases[] = {
        {REWARD_TYPE::COIN, true},
        {REWARD_TYPE::DIAMOND, true},
        {REWARD_TYPE::SAUCE, true},
        {REWARD_TYPE::SEASONING, false},
        {REWARD_TYPE::TRUCK, false},
        {REWARD_TYPE::CITY, false},
        {static_cast<REWARD_TYPE>(42), false},
    };
    for (const auto& [type, currency] : cases)
        EXPECT_EQ(reward(type, {"1"}).RewardIsCurrency(), currency) << app::rewardTypeName(type);
}

TEST_F(RewardDataTest, BrokenValuesLogTheirReasonAndParseAsZero) {
    struct Case {
        REWARD_TYPE type;
        std::vector<std::string> data;
        const char* line;
    };
    // The table's size is the first index past its end, the closest wrong id above the range.
    const int trucks = static_cast<int>(app::Database::Trucks().size());
    ASSERT_GT(trucks, 0);
    // Two kinds of failure are told apart: a missing value or an id out of range is undefined,
    // while text that is not a whole number is a format error.
    const std::vector<Case> cases = {
        {REWARD_TYPE::COIN, {}, RewardData::kCurrencyUndefined},
        {REWARD_TYPE::COIN, {"ten"}, RewardData::kCurrencyFormat},
        {REWARD_TYPE::COIN, {"1.5"}, RewardData::kCurrencyFormat},
        {REWARD_TYPE::COIN, {""}, RewardData::kCurrencyFormat},
        {REWARD_TYPE::TRUCK, {"-1"}, RewardData::kItemUndefined},
        {REWARD_TYPE::TRUCK, {std::to_string(trucks)}, RewardData::kItemUndefined},
        {REWARD_TYPE::OUTFIT, {"x"}, RewardData::kItemFormat},
        {REWARD_TYPE::RECIPE, {}, RewardData::kItemUndefined},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        const RewardData r = reward(c.type, c.data);
        const bool item = c.type != REWARD_TYPE::COIN;
        // Zero is also a usable item id, so the result alone cannot reveal a failure; the log line
        // has to.
        EXPECT_EQ(item ? r.ParsedItemIndex() : r.ParsedNumCurrency(), 0);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

TEST_F(RewardDataTest, AGrantHappensOnceAndSetsOwnedOnly) {
    RewardData coins = reward(REWARD_TYPE::COIN, {"40"});
    player().setCoins(10);
    EXPECT_TRUE(coins.DoAward(database()));
    // The second call must report false and leave the balance at 10 + 40 = 50. No factor is set in
    // this test, so its sums rely on the factor being 1.
    EXPECT_FALSE(coins.DoAward(database()));
    EXPECT_EQ(player().Coins(), 50);
    EXPECT_TRUE(coins.WasAwarded);

    RewardData truck = reward(REWARD_TYPE::TRUCK, {"1"});
    app::TruckSaveData& record = inventory().GetTruckData(1);
    record.setOwned(false);
    // The unlocked state is remembered, not assumed, to show that a truck reward leaves it as it
    // was.
    const bool unlocked = record.Unlocked();
    EXPECT_TRUE(truck.DoAward(database()));
    EXPECT_TRUE(record.Owned());
    EXPECT_EQ(record.Unlocked(), unlocked);

    RewardData copy;
    copy.WasAwarded = true;
    // Source and target are both marked as awarded, so initialising from another record must not
    // reset the flag and make the reward payable again.
    copy.Initialize(coins);
    EXPECT_TRUE(copy.WasAwarded);

    const int sauce = player().Sauce();
    RewardData more = reward(REWARD_TYPE::SAUCE, {"100"});
    EXPECT_TRUE(more.DoAward(database()));
    EXPECT_EQ(player().Sauce(), sauce + 100);  // no upper bound
}

TEST_F(RewardDataTest, ANegativeCoinAmountStopsAtZero) {
    player().setCoins(5);
    RewardData r = reward(REWARD_TYPE::COIN, {"-20"});
    // 5 - 20 would be -15, and the balance stops at 0. The award still counts as made.
    EXPECT_TRUE(r.DoAward(database()));
    EXPECT_EQ(player().Coins(), 0);
}

// A broken record used to mark itself paid (and a broken item id handed out
// item 0): now nothing is granted and a fixed record still pays.
TEST_F(RewardDataTest, ARewardThatGrantsNothingStaysUnawarded) {
    // A null line means no message is demanded: "0" is a well-formed amount that simply grants
    // nothing.
    const std::vector<std::pair<RewardData, const char*>> cases = {
        {reward(REWARD_TYPE::TRUCK, {"-1"}), RewardData::kItemUndefined},
        {reward(REWARD_TYPE::COIN, {"lots"}), RewardData::kCurrencyFormat},
        {reward(REWARD_TYPE::COIN, {"0"}), nullptr},
        {reward(REWARD_TYPE::SEASONING, {"5", "Pepper"}), "Reward: \"Pepper\" is not a seasoning"},
        {reward(REWARD_TYPE::CITY, {"999"}), "Reward: there is no campaign city 999"},
        {reward(REWARD_TYPE::KINGDOM, {"-1"}), RewardData::kItemUndefined},
        {reward(REWARD_TYPE::KINGDOM, {"999"}), "Reward: there is no kingdom 999"},
        {reward(static_cast<REWARD_TYPE>(42), {"100"}), "Reward: unknown reward kind 42"},
    };
    // A failed parse yields 0, so truck 0 is the one a broken id would hand out. It starts unowned
    // to make that visible.
    inventory().GetTruckData(0).setOwned(false);
    player().setCoins(7);
    const int diamonds = player().Diamonds();
    // Each pair is taken by value because the list is const and DoAward is called on the record.
    for (auto [r, line] : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(r.DoAward(database())) << app::rewardTypeName(r.Type);
        EXPECT_FALSE(r.WasAwarded) << app::rewardTypeName(r.Type);
        if (line) {
            EXPECT_TRUE(log.containsPart(line)) << line;
        }
    }
    EXPECT_FALSE(inventory().GetTruckData(0).Owned());
    EXPECT_EQ(player().Coins(), 7);
    EXPECT_EQ(player().Diamonds(), diamonds);

    RewardData fixed = reward(REWARD_TYPE::COIN, {"lots"});
    EXPECT_FALSE(fixed.DoAward(database()));
    // The same record is retried. It can pay because the failed attempt left WasAwarded false and
    // the data is parsed again at the award: 7 + 3 = 10.
    fixed.Data = {"3"};
    EXPECT_TRUE(fixed.DoAward(database()));
    EXPECT_EQ(player().Coins(), 10);
}

TEST_F(RewardDataTest, AnEmoteRewardOwnsTheEmote) {
    ASSERT_FALSE(app::Database::Foodmojis().empty());
    // Uses whichever emote the table holds first, so the test does not depend on a particular id.
    const int id = app::Database::Foodmojis().begin()->first;
    RewardData r = reward(REWARD_TYPE::FOODMOJI, {std::to_string(id)});
    inventory().GetFoodmojiData(id).setOwned(false);
    EXPECT_TRUE(r.DoAward(database()));
    EXPECT_TRUE(inventory().GetFoodmojiData(id).Owned());
    RewardData missing = reward(REWARD_TYPE::FOODMOJI, {"9999"});
    EXPECT_FALSE(missing.DoAward(database()));
}

// Kingdom, city and seasoning rewards used to be logged and left unpaid.
TEST_F(RewardDataTest, KingdomAndCityRewardsUnlockThem) {
    const int kingdoms = static_cast<int>(app::Database::Kingdoms().size());
    const int cities = static_cast<int>(app::Database::Cities().size());
    ASSERT_GT(kingdoms, 3);
    ASSERT_GT(cities, 2);
    // Records live in growing tables: read them afresh each time.
    auto kingdom = [this](int id) -> app::KingdomSaveData& {
        return inventory().GetKingdomData(id);
    };
    auto city = [](int id) -> app::SinglePlayerCitySaveData& {
        return app::Database::SinglePlayerData()->GetCityData(id);
    };
    // The kingdom must start locked, or the checks after the award would prove nothing.
    ASSERT_FALSE(kingdom(3).Unlocked());
    RewardData k = reward(REWARD_TYPE::KINGDOM, {"3"});
    EXPECT_TRUE(k.DoAward(database()));
    EXPECT_TRUE(kingdom(3).Unlocked());
    EXPECT_TRUE(kingdom(3).NewlyUnlocked());  // the hub's arrow shows it once
    // Only the named id is unlocked, not the ones before it; city 1 is checked for the same reason
    // below.
    EXPECT_FALSE(kingdom(2).Unlocked());

    ASSERT_FALSE(city(2).Unlocked());
    RewardData c = reward(REWARD_TYPE::CITY, {"2"});
    EXPECT_TRUE(c.DoAward(database()));
    EXPECT_TRUE(city(2).Unlocked());
    EXPECT_FALSE(city(1).Unlocked());

    // Granting what the player already has still counts as paid.
    RewardData again = reward(REWARD_TYPE::KINGDOM, {"3"});
    // The new record has not been awarded, so its grant really runs. With the flag cleared first,
    // the test shows that a kingdom already unlocked is not announced again.
    kingdom(3).setNewlyUnlocked(false);
    EXPECT_TRUE(again.DoAward(database()));
    EXPECT_FALSE(kingdom(3).NewlyUnlocked());
    // Out of the data: nothing unlocked, nothing marked.
    for (const std::string& id : std::vector<std::string>{"-2", std::to_string(kingdoms)}) {
        RewardData bad = reward(REWARD_TYPE::KINGDOM, {id});
        EXPECT_FALSE(bad.DoAward(database())) << id;
        EXPECT_FALSE(bad.WasAwarded) << id;
    }
}

// The first string is the amount. An optional second one picks the seasoning by name or by number;
// without it the first seasoning of the player's current kingdom is stocked.
TEST_F(RewardDataTest, SeasoningRewardsStockTheNamedOrTheKingdomsSeasoning) {
    using app::SeasoningTileType;
    const app::WorldData* kingdom0 = app::Database::Kingdoms().get(0);
    ASSERT_NE(kingdom0, nullptr);
    ASSERT_FALSE(kingdom0->SeasoningTypeAndCostList().empty());
    const SeasoningTileType first = kingdom0->SeasoningTypeAndCostList().front().TileType();
    player().setKingdomID(0);
    struct Case {
        std::vector<std::string> data;
        float factor;
        SeasoningTileType type;
        int owned, after;
    };
    // In the fourth row the name matches despite its spaces and lower case, giving 2 + 5 = 7. In
    // the last row 3 - 5 would be -2 and ends at 0.
    const std::vector<Case> cases = {
        {{"4"}, 1.0f, first, 0, 4},
        {{"4", "Mustard"}, 1.0f, SeasoningTileType::Mustard, 1, 5},
        {{"3", "9"}, 2.5f, SeasoningTileType::Chocolate, 0, 8},  // 7.5 to the even 8
        {{"5", " gold "}, 1.0f, SeasoningTileType::Gold, 2, 7},
        {{"-5", "Basil"}, 1.0f, SeasoningTileType::Basil, 3, 0},  // never below 0
    };
    for (const Case& c : cases) {
        setRemote(keys::ProgressionScaleFactor(1), c.factor);
        // ModifySeasoningCount takes a change, not a total, so the wanted count minus the present
        // one is passed. With 4 in stock and 1 wanted that is -3, whatever earlier rows left
        // behind.
        player().ModifySeasoningCount(c.type, c.owned - player().GetSeasoningCount(c.type));
        RewardData r = reward(REWARD_TYPE::SEASONING, c.data);
        EXPECT_TRUE(r.DoAward(database())) << c.data[0];
        EXPECT_EQ(player().GetSeasoningCount(c.type), c.after) << c.data[0];
        EXPECT_FALSE(r.RewardIsCurrency());
    }
}

}  // namespace
