// The tile table keeps its authored order and falls back safely.
#include "app/grid/level/TileTable.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using app::TileType;
using app::Grid::TileTable;

// Reduces the table to its kinds, in table order, so that whole orders can be compared.
std::vector<TileType> kinds(const TileTable& t) {
    std::vector<TileType> out;
    for (const auto& def : t.Tiles())
        out.push_back(def->Type());
    return out;
}

TEST(TileTableTest, KeepsTheAuthoredOrderAndOneSharedDefinitionPerKind) {
    TileTable t;
    // The capture has to exist before the load, or the warnings would be missed.
    eng::LogCapture log;
    // Of the six names, "Bacon" and "TileBlank" are refused and the second "TileVeg" is dropped,
    // which leaves veg, meat and dairy in their written order. Bad entries do not make the load
    // fail.
    ASSERT_TRUE(t.LoadFromJson(
        R"({"tiles":["TileVeg","TileMeat","Bacon","TileVeg","TileBlank","TileDairy"]})", "test"));
    EXPECT_EQ(kinds(t),
              (std::vector<TileType>{TileType::TileVeg, TileType::TileMeat, TileType::TileDairy}));
    EXPECT_TRUE(log.containsPart("unknown tile kind \"Bacon\""));
    EXPECT_TRUE(log.containsPart("unknown tile kind \"TileBlank\""));
    EXPECT_TRUE(log.containsPart("listed twice"));
    // Compares addresses, not values: both ways in must lead to the same object. Meat is at index
    // 1, second in the list.
    EXPECT_EQ(t.Find(TileType::TileMeat).get(), t.Tiles()[1].get());
    EXPECT_EQ(t.Find(TileType::TileCandy), nullptr);
}

TEST(TileTableTest, UnusableDataFallsBackToTheBuiltInOrder) {
    const char* cases[] = {
        "not json",
        R"({"tiles":7})",
        R"({"tiles":["TileSinglePlayerDrop","TileCandy"]})",  // no kind every kingdom may fill with
        R"({"tiles":[]})",
    };
    // Each text gets a new table, so nothing is left from the case before.
    for (const char* text : cases) {
        TileTable t;
        eng::LogCapture log;
        EXPECT_FALSE(t.LoadFromJson(text, "test")) << text;
        // A failed load still leaves a table that can be used, with the same kinds as the default
        // one.
        EXPECT_EQ(kinds(t), kinds(TileTable::Default())) << text;
        EXPECT_TRUE(log.containsPart("using the built-in order")) << text;
    }
}

TEST(TileTableTest, FillRulesLeaveOutCandyInKingdomZeroAndNonFoods) {
    EXPECT_TRUE(TileTable::FillMayUse(TileType::TileDairy, 0));
    EXPECT_FALSE(TileTable::FillMayUse(TileType::TileCandy, 0));
    EXPECT_TRUE(TileTable::FillMayUse(TileType::TileCandy, 3));
    // Kingdom 3 lets candy through, so these refusals come from the kind itself and not from the
    // rule for kingdom zero.
    EXPECT_FALSE(TileTable::FillMayUse(TileType::TileSinglePlayerDrop, 3));
    EXPECT_FALSE(TileTable::FillMayUse(TileType::TileBlank, 3));
    EXPECT_FALSE(TileTable::FillMayUse(TileType::TileSpecialNoMatch, 3));
}

}  // namespace
