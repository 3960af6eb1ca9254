/*
 * Checks, one tile kind at a time, that each of the five foods maps to its own match objective,
 * while the drop, blank and no-match special tiles give an empty optional, which a caller has to
 * test for before using the result.
 */
#include "app/match/TileObjective.h"

#include <gtest/gtest.h>

namespace {

using app::SinglePlayerObjectiveType;
using app::TileType;

TEST(TileObjectiveTest, OnlyTheFiveFoodsCountTowardsAMatchObjective) {
    const std::pair<TileType, std::optional<SinglePlayerObjectiveType>> cases[] = {
        {TileType::TileDairy, SinglePlayerObjectiveType::MatchDairy},
        {TileType::TileMeat, SinglePlayerObjectiveType::MatchMeat},
        {TileType::TileGrain, SinglePlayerObjectiveType::MatchGrain},
        {TileType::TileVeg, SinglePlayerObjectiveType::MatchVegetabe},
        {TileType::TileCandy, SinglePlayerObjectiveType::MatchCandy},
        {TileType::TileSinglePlayerDrop, std::nullopt},
        {TileType::TileBlank, std::nullopt},
        {TileType::TileSpecialNoMatch, std::nullopt}};
    for (const auto& [tile, objective] : cases)
        EXPECT_EQ(app::MatchObjectiveForTile(tile), objective) << app::TileTypeName(tile);
}

}  // namespace
