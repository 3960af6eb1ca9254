/*
 * Checks both directions between seasoning values and text: a value without a name gives an empty
 * string, and text that fits no seasoning gives nullopt.
 */
#include "app/data/SeasoningTileType.h"

#include <gtest/gtest.h>

namespace {

using app::SeasoningTileType;

TEST(SeasoningTileTypeTest, NamesCoverOneToNineOnly) {
    EXPECT_EQ(app::GetSeasoningName(SeasoningTileType::Ketchup), "Ketchup");
    EXPECT_EQ(app::GetSeasoningName(SeasoningTileType::Chocolate), "Chocolate");
    EXPECT_EQ(app::GetSeasoningName(SeasoningTileType::None), "");
    EXPECT_EQ(app::GetSeasoningName(static_cast<SeasoningTileType>(10)), "");
}

TEST(SeasoningTileTypeTest, ReadsNamesInAnyCaseAndDefinedNumbers) {
    // Outer spaces and casing are ignored, and digits are read as the value itself.
    EXPECT_EQ(app::SeasoningTileTypeFromName(" gRaVy "), SeasoningTileType::Gravy);
    EXPECT_EQ(app::SeasoningTileTypeFromName("6"), SeasoningTileType::Gold);
    EXPECT_EQ(app::SeasoningTileTypeFromName("10"), std::nullopt);
    EXPECT_EQ(app::SeasoningTileTypeFromName("Pepper"), std::nullopt);
}

}  // namespace
