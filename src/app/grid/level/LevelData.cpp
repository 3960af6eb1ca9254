/*
 * Fills and queries a level definition. The level file's builder passes its repaired values
 * through the one setter, which moves the lists in and checks nothing itself.
 */
#include "app/grid/level/LevelData.h"

#include <algorithm>

namespace app::Grid {

// Covers only the kinds drawn at random; a block that the hand-made layout alone places is not
// found.
bool LevelData::HasBlockType(BlockType type) const {
    return std::find(blockDatas_.begin(), blockDatas_.end(), type) != blockDatas_.end();
}

// The generation seed is the one field left as it was, so a refilled level keeps its former seed
// until it is stamped again.
void LevelData::LevelCreatorSetAllData(
    std::int32_t id, std::int32_t kingdomId, std::int32_t baseWinThreshold,
    float cascadeWeightMultiplier, std::vector<GenerationMatchData> generationMatchDatas,
    std::int32_t width, std::int32_t height, std::vector<SeasoningTileType> seasoningTypes,
    std::vector<BlockType> blockDatas, std::int32_t minSeasoningNum, std::int32_t maxSeasoningNum,
    std::int32_t minBlockNum, std::int32_t maxBlockNum,
    std::vector<MultiDimensionalCellEntry> overrideLevelDesign,
    std::vector<SinglePlayerObjAndValue> singlePlayerObjectives) {
    id_ = id;
    kingdomId_ = kingdomId;
    baseWinThreshold_ = baseWinThreshold;
    existingCascadeWeightMultiplier_ = cascadeWeightMultiplier;
    generationMatchDatas_ = std::move(generationMatchDatas);
    width_ = width;
    height_ = height;
    seasoningTypes_ = std::move(seasoningTypes);
    blockDatas_ = std::move(blockDatas);
    minSeasoningNum_ = minSeasoningNum;
    maxSeasoningNum_ = maxSeasoningNum;
    minBlockNum_ = minBlockNum;
    maxBlockNum_ = maxBlockNum;
    overrideLevelDesign_ = std::move(overrideLevelDesign);
    singlePlayerObjectives_ = std::move(singlePlayerObjectives);
}

}  // namespace app::Grid
