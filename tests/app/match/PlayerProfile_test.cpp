// How a player is made: the random computer profile and the rejoin
// snapshot's player.
#include <gtest/gtest.h>

#include <set>

#include "app/match/Player.h"
#include "engine/json/record.h"
#include "pw/random/Random.h"

namespace {

using Control = app::Player::PlayerControlType;

// Draws 200 profiles from a fixed seed and checks each against its bounds, so a range that is one
// too wide is likely to show up.
TEST(PlayerProfileTest, TheComputerLookIsDrawnWithinTheAvatarRanges) {
    pw::Random::resetForTests(3);
    std::set<int> outfits;
    for (int i = 0; i < 200; ++i) {
        const app::AccountData data =
            app::Player::RandomComputerProfile("Bot", "user-001", "bot.png");
        const app::AccountPlayerData& look = data.PlayerData;
        EXPECT_GE(look.AvatarSkinColorID, 1);
        EXPECT_LE(look.AvatarSkinColorID, 4);
        EXPECT_GE(look.AvatarShoeStyleID, 1);
        EXPECT_LE(look.AvatarShoeStyleID, 27);
        // The shirt styles are split between the two looks: up to 8 for the male one, from 9 on
        // for the other.
        if (look.FlagIsMale) {
            EXPECT_LE(look.AvatarShirtStyleID, 8);
        } else {
            EXPECT_GE(look.AvatarShirtStyleID, 9);
        }
        // An outfit is either -1 or one of 4 to 10; the ids 0 to 3 must not appear.
        EXPECT_TRUE(look.OutfitID == -1 || (look.OutfitID >= 4 && look.OutfitID <= 10));
        EXPECT_EQ(look.AvatarBrowStyleID, 0);
        outfits.insert(look.OutfitID);
        // Without game data: truck 0, one recipe per level from 1 to 3.
        EXPECT_EQ(data.Truck.ID, 0);
        // The number of recipes and their level go together: a profile with two recipes has both
        // at level 2.
        EXPECT_GE(data.Recipes.size(), 1u);
        EXPECT_LE(data.Recipes.size(), 3u);
        for (const auto& recipe : data.Recipes)
            EXPECT_EQ(recipe.Level, static_cast<int>(data.Recipes.size()));
        EXPECT_EQ(data.UserID, "user-001");
    }
    EXPECT_TRUE(outfits.count(-1));
    // Besides -1, at least two real outfits must have been drawn, so the draw is not stuck on one
    // value.
    EXPECT_GT(outfits.size(), 2u);
}

// Takes the same path as a rejoin: player to network data, to JSON, back to network data and into
// a new player. Every value is set to something other than its default, so that a field lost on
// the way shows.
TEST(PlayerProfileTest, APlayerSurvivesTheSnapshotRoundTrip) {
    app::AccountData data;
    data.Name = "Chef";
    data.UserID = "user-7";
    data.Truck = app::AccountTruckData::FromLevel(4, 9);
    data.Recipes = {{3, 2}};
    data.PlayerData.AvatarEyeColorID = "green";
    app::Player player(data, true, Control::Manual);
    player.Score().Add(250);
    player.AddToTileInventory(app::TileType::TileVeg);
    player.AddToSeasoningInventory(app::SeasoningTileType::Basil);
    player.setCascadeChance(0.4f);
    player.TurnsDone = 4;
    const std::string json = eng::toJson(player.ToNetworkData());
    auto back = eng::fromJson<app::Network::PlayerData>(json);
    ASSERT_TRUE(back);
    // Locality and control are given by the caller and not read from the snapshot, so a manual
    // local player can come back as the remote one.
    app::Player rebuilt(*back.value, false, Control::Network);
    EXPECT_EQ(rebuilt.AccountData().Name, "Chef");
    EXPECT_EQ(rebuilt.AccountData().Truck.Tier, data.Truck.Tier);
    EXPECT_EQ(rebuilt.AccountData().Recipes, data.Recipes);
    EXPECT_EQ(rebuilt.AccountData().PlayerData.AvatarEyeColorID, "green");
    EXPECT_EQ(rebuilt.Score().Total(), 250);
    EXPECT_EQ(rebuilt.TileInventory().at(app::TileType::TileVeg), 1);
    EXPECT_EQ(rebuilt.Seasonings().at(app::SeasoningTileType::Basil), 1);
    EXPECT_FLOAT_EQ(rebuilt.CascadeChance(), 0.4f);
    EXPECT_EQ(rebuilt.TurnsDone, 4);
    EXPECT_EQ(rebuilt.ControlType(), Control::Network);
}

}  // namespace
