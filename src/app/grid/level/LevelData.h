// A level definition: the board size, the two-player win threshold, the
// seasoning tiles and random blocks the board starts with, the matches to
// plant, an optional hand-made layout and a campaign level's objectives.
// Levels are shared objects held by the level manager's lists; choosing one
// stamps its ID and GenerationSeed in place, and those stay until the level
// is chosen again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/grid/level/CellEntry.h"
#include "app/grid/level/TileData.h"

namespace app::Grid {

struct SinglePlayerObjAndValue {
    SinglePlayerObjectiveType objective = SinglePlayerObjectiveType::None;
    std::int32_t value = 0;
    bool operator==(const SinglePlayerObjAndValue&) const = default;
};

// One match to plant: one placement is drawn among every listed definition
// and length (3, 4 or 5).
class GenerationMatchData {
public:
    GenerationMatchData() = default;
    GenerationMatchData(std::vector<TileDataPtr> tileDatas, std::vector<std::int32_t> tileCounts)
        : tileDatas_(std::move(tileDatas)), tileCounts_(std::move(tileCounts)) {}
    const std::vector<TileDataPtr>& TileDatas() const { return tileDatas_; }
    const std::vector<std::int32_t>& TileCounts() const { return tileCounts_; }

private:
    std::vector<TileDataPtr> tileDatas_;
    std::vector<std::int32_t> tileCounts_;
};

// One column of a hand-made layout, index = y from the bottom.
struct MultiDimensionalCellEntry {
    std::vector<CellEntry> cellEntryArray;
    std::vector<std::int32_t> backgroundArray;  // the board view's border shape per row
};

class LevelData {
public:
    std::int32_t ID() const { return id_; }
    void setID(std::int32_t id) { id_ = id; }
    std::int32_t GenerationSeed() const { return generationSeed_; }
    void setGenerationSeed(std::int32_t seed) { generationSeed_ = seed; }

    std::int32_t KingdomId() const { return kingdomId_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t BaseWinThreshold() const { return baseWinThreshold_; }
    const std::vector<SeasoningTileType>& SeasoningTypes() const { return seasoningTypes_; }
    std::int32_t MinSeasoningNum() const { return minSeasoningNum_; }
    std::int32_t MaxSeasoningNum() const { return maxSeasoningNum_; }
    const std::vector<BlockType>& BlockDatas() const { return blockDatas_; }
    std::int32_t MinBlockNum() const { return minBlockNum_; }
    std::int32_t MaxBlockNum() const { return maxBlockNum_; }
    float ExistingCascadeWeightMultiplier() const { return existingCascadeWeightMultiplier_; }
    const std::vector<GenerationMatchData>& GenerationMatchDatas() const {
        return generationMatchDatas_;
    }
    const std::vector<MultiDimensionalCellEntry>& OverrideLevelDesign() const {
        return overrideLevelDesign_;
    }
    const std::vector<SinglePlayerObjAndValue>& SinglePlayerObjectives() const {
        return singlePlayerObjectives_;
    }

    bool HasBlockType(BlockType type) const;

    // Every authored field at once, for level authoring tools.
    void LevelCreatorSetAllData(std::int32_t id, std::int32_t kingdomId,
                                std::int32_t baseWinThreshold, float cascadeWeightMultiplier,
                                std::vector<GenerationMatchData> generationMatchDatas,
                                std::int32_t width, std::int32_t height,
                                std::vector<SeasoningTileType> seasoningTypes,
                                std::vector<BlockType> blockDatas, std::int32_t minSeasoningNum,
                                std::int32_t maxSeasoningNum, std::int32_t minBlockNum,
                                std::int32_t maxBlockNum,
                                std::vector<MultiDimensionalCellEntry> overrideLevelDesign,
                                std::vector<SinglePlayerObjAndValue> singlePlayerObjectives);

private:
    std::int32_t id_ = 0;
    std::int32_t kingdomId_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t baseWinThreshold_ = 0;
    std::vector<SeasoningTileType> seasoningTypes_;
    std::int32_t minSeasoningNum_ = 0;
    std::int32_t maxSeasoningNum_ = 0;
    std::vector<BlockType> blockDatas_;
    std::int32_t minBlockNum_ = 0;
    std::int32_t maxBlockNum_ = 0;
    float existingCascadeWeightMultiplier_ = 1;
    std::vector<GenerationMatchData> generationMatchDatas_;
    std::vector<MultiDimensionalCellEntry> overrideLevelDesign_;
    std::int32_t generationSeed_ = 0;
    std::vector<SinglePlayerObjAndValue> singlePlayerObjectives_;
};

using LevelDataPtr = std::shared_ptr<LevelData>;

}  // namespace app::Grid
