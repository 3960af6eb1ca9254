/*
 * Fills the board's cells for a match in one of two ways. Generate has the level laid out from a
 * seed, copies that layout into the cells, then scatters seasonings and blocks over the cells open
 * to them. Rejoin rebuilds the cells from a snapshot without drawing, then restores the random
 * seed and the seasoning count. Both store the level first, because that creates the cells. The
 * scatter draws share one random session, so their number and order decide which board a seed
 * gives.
 */
#include "app/grid/level/BoardSetup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelActions.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app::Grid {

namespace {

constexpr std::string_view kSession = LevelActions::RANDOM_SESSION_ID;

int draw(int min, int max) {
    return pw::Random::randomInt(min, max, kSession);
}

// Removes the pick, so no cell is drawn twice. The erase keeps the rest in order, which decides
// what later draws select: from A, B, C a draw of 1 takes B and leaves A, C. The list must not be
// empty.
GridIndex takeCandidate(std::vector<GridIndex>& candidates) {
    const int pick = draw(0, static_cast<int>(candidates.size()) - 1);
    const GridIndex index = candidates[static_cast<std::size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    return index;
}

void scatterSeasonings(VirtualGrid& board, const LevelData& level,
                       std::vector<GridIndex>& candidates) {
    if (level.SeasoningTypes().empty()) return;
    const int count = draw(level.MinSeasoningNum(), level.MaxSeasoningNum());
    // A count above the number of candidates stops at the last one: 5 with 3 cells left makes 3.
    for (int i = 0; i < count && !candidates.empty(); ++i)
        board.CreateNewSeasoningTile(takeCandidate(candidates));
}

void scatterBlocks(VirtualGrid& board, const LevelData& level, CellLayout& layout,
                   std::vector<GridIndex>& candidates) {
    std::vector<BlockType> kinds;
    for (BlockType kind : level.BlockDatas())
        if (kind != BlockType::EMPTY) kinds.push_back(kind);
    // Also keeps the kind draw below from getting the range 0 to -1.
    if (kinds.empty()) return;
    const int count = draw(level.MinBlockNum(), level.MaxBlockNum());
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const GridIndex index = takeCandidate(candidates);
        const BlockType kind =
            kinds[static_cast<std::size_t>(draw(0, static_cast<int>(kinds.size()) - 1))];
        VirtualCell* cell = board.GetVirtualCellAt(index);
        CellData& layoutCell = layout.at(index.x, index.y);
        // A skipped cell still uses up its candidate, its two draws and one of the count, so fewer
        // blocks than drawn can result.
        if (kind == BlockType::CONCRETE && cell->virtualTile &&
            cell->virtualTile->Type == TileType::TileSinglePlayerDrop)
            continue;
        cell->virtualBlock = std::make_shared<VirtualBlock>(kind, index);
        layoutCell.BlockData = kind;
        // Concrete takes the tile's place, so the tile goes from both the cell and the returned
        // layout. Under other kinds the tile stays.
        if (kind == BlockType::CONCRETE) {
            cell->virtualTile.reset();
            layoutCell.TileData.reset();
        }
    }
}

// The board holds the level first: the match's copy of the seasoning kinds
// is read through it.
void storeLevel(VirtualGrid& board, const BoardLevel& boardLevel, const LevelData& level) {
    board.ResetCells(boardLevel);
    board.match().SetLevelSeasonings(level.SeasoningTypes());
}

}  // namespace

BoardLevel BoardSetup::ToBoardLevel(const LevelData& level, const TileTable& tiles) {
    BoardLevel board;
    board.kingdomId = level.KingdomId();
    board.width = level.Width();
    board.height = level.Height();
    board.seasoningTypes = level.SeasoningTypes();
    board.existingCascadeWeightMultiplier = level.ExistingCascadeWeightMultiplier();
    board.tileTable.clear();
    for (const TileDataPtr& def : tiles.Tiles())
        board.tileTable.push_back(def->Type());
    return board;
}

CellLayout BoardSetup::Generate(VirtualGrid& board, const LevelData& level, const TileTable& tiles,
                                std::int32_t seed) {
    storeLevel(board, ToBoardLevel(level, tiles), level);
    CellLayout layout = LevelActions::GenerateLevel(level, tiles, seed);

    std::vector<GridIndex> candidates;
    for (int x = 0; x < layout.width(); ++x)
        for (int y = 0; y < layout.height(); ++y) {
            const CellData& source = layout.at(x, y);
            VirtualCell* cell = board.GetVirtualCellAt(x, y);
            const TileType kind = source.TileData ? source.TileData->Type() : TileType::TileBlank;
            cell->virtualTile = std::make_shared<VirtualTile>(kind, GridIndex{x, y});
            if (source.BlockData != BlockType::NONE)
                cell->virtualBlock =
                    std::make_shared<VirtualBlock>(source.BlockData, GridIndex{x, y});
            // Cells without tile data and forced matches are left out, so neither scatter can
            // change them. The column by column order fixes which cell a draw selects.
            if (source.TileData && !source.TileData->IsForcedGenerationMatch())
                candidates.push_back({x, y});
        }

    // Seasonings come first and take their cells off the shared list, so no scattered block lands
    // on a tile seasoned here. Exchanging the two calls would change the board a seed gives.
    scatterSeasonings(board, level, candidates);
    scatterBlocks(board, level, layout, candidates);
    return layout;
}

CellLayout BoardSetup::GenerateFromSnapshot(VirtualGrid& board, const LevelData& level,
                                            const CellLayout& cells, const TileTable& tiles) {
    BoardLevel boardLevel = ToBoardLevel(level, tiles);
    // The snapshot's size replaces the level's before the cells are made, so the loop below finds
    // a cell for each entry: a 6 x 8 snapshot gives a 6 x 8 board whatever the level says.
    boardLevel.width = cells.width();
    boardLevel.height = cells.height();
    storeLevel(board, boardLevel, level);

    CellLayout layout = cells;
    for (int x = 0; x < layout.width(); ++x)
        for (int y = 0; y < layout.height(); ++y) {
            const CellData& cell = layout.at(x, y);
            VirtualCell* target = board.GetVirtualCellAt(x, y);
            const GridIndex index{x, y};
            // An absent or blank tile leaves the cell without a tile, whereas Generate puts a
            // TileBlank tile there.
            if (const TileData* def = cell.TileData.get();
                def && def->Type() != TileType::TileBlank) {
                // A tile carrying both kinds keeps only its special.
                if (def->SpecialTileType() != SpecialTileType::None)
                    target->virtualTile =
                        std::make_shared<VirtualTile>(def->Type(), index, def->SpecialTileType());
                else if (def->SeasoningTileType() != SeasoningTileType::None)
                    target->virtualTile =
                        std::make_shared<VirtualTile>(def->Type(), index, def->SeasoningTileType());
                else
                    target->virtualTile = std::make_shared<VirtualTile>(def->Type(), index);
            }
            if (cell.BlockData != BlockType::NONE)
                target->virtualBlock = std::make_shared<VirtualBlock>(cell.BlockData, index);
        }
    return layout;
}

CellLayout BoardSetup::Rejoin(VirtualGrid& board, const LevelData& level,
                              const BoardSnapshot& snapshot, const TileTable& tiles) {
    CellLayout layout = GenerateFromSnapshot(board, level, snapshot.cells, tiles);
    if (snapshot.numSeasoningsSpawned < 0)
        eng::Log::warning("BoardSetup: received seasoning count " +
                          std::to_string(snapshot.numSeasoningsSpawned) + " taken as 0");
    // Seeded after the rebuild, so later draws in this session start from the snapshot's seed.
    pw::Random::setSeed(kSession, snapshot.randomSeed);
    board.SetTotalSeasoningsSpawned(std::max(0, snapshot.numSeasoningsSpawned));
    return layout;
}

}  // namespace app::Grid
