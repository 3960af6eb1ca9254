/*
 * Checks tile names and numbers in both directions; unlike seasonings, tile names must match
 * exactly.
 */
#include "app/data/TileType.h"

#include <gtest/gtest.h>

namespace {

using app::TileType;

TEST(TileTypeTest, NamesAreExactCaseAndNumbersMustBeDefined) {
    EXPECT_EQ(app::TileTypeFromName("TileCandy"), TileType::TileCandy);
    EXPECT_EQ(app::TileTypeFromName("100"), TileType::TileSinglePlayerDrop);
    EXPECT_EQ(app::TileTypeFromName("-1"), TileType::TileBlank);
    // Refused for wrong case, an undefined number, no text at all and a trailing space.
    for (const char* bad : {"tilecandy", "6", "", "TileMeat "})
        EXPECT_EQ(app::TileTypeFromName(bad), std::nullopt) << bad;
    EXPECT_EQ(app::TileTypeName(TileType::TileVeg), "TileVeg");
    EXPECT_EQ(app::TileTypeName(static_cast<TileType>(42)), "");
}

}  // namespace
