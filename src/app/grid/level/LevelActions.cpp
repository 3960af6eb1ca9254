/*
 * Builds a starting layout in up to three passes over one CellLayout: hand-made cells, then
 * planted matches, then a random fill of what is still open. No pass puts a tile where the block
 * is CONCRETE or EMPTY. A hand-made layout that decides every cell ends the work before the other
 * two. The picks for a layout share one seeded session, so the passes must keep their order and
 * their number of draws for two phones to agree.
 */
#include "app/grid/level/LevelActions.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/log.h"
#include "pw/random/Random.h"

namespace app::Grid {

namespace {

constexpr GridIndex kSides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above

bool holdsNoTileEver(BlockType block) {
    return block == BlockType::CONCRETE || block == BlockType::EMPTY;
}

bool holdsKind(const CellLayout& layout, int x, int y, TileType kind) {
    const CellData* cell = layout.find(x, y);
    return cell && cell->TileData && cell->TileData->Type() == kind;
}

// Must pass before applyLayout, which indexes columns and rows without a check of its own. The
// outer list is columns: a 7 x 9 level needs 7 columns of 9 entries.
bool layoutFits(const LevelData& level) {
    const auto& columns = level.OverrideLevelDesign();
    if (static_cast<int>(columns.size()) != level.Width()) return false;
    return std::all_of(columns.begin(), columns.end(), [&](const MultiDimensionalCellEntry& c) {
        return static_cast<int>(c.cellEntryArray.size()) == level.Height();
    });
}

// Lays the hand-made cells; true when every cell is then decided.
bool applyLayout(const LevelData& level, const TileTable& tiles, CellLayout& layout) {
    bool complete = true;
    for (int x = 0; x < layout.width(); ++x) {
        const auto& column = level.OverrideLevelDesign()[static_cast<std::size_t>(x)];
        for (int y = 0; y < layout.height(); ++y) {
            CellEntry entry = column.cellEntryArray[static_cast<std::size_t>(y)];
            CellData& cell = layout.at(x, y);
            cell.BlockData = GetBlockDataFromLevelDesignCell(entry);
            if (!holdsNoTileEver(cell.BlockData))
                cell.TileData = GetTileDataFromLevelDesignCell(entry, tiles);
            if (!cell.TileData && !holdsNoTileEver(cell.BlockData)) complete = false;
        }
    }
    return complete;
}

// Matches are laid one after another, and the search is run again for each, so later ones see the
// tiles of earlier ones. A match without room is skipped without a draw. The pick is over
// placements, not kinds, so a kind with more of them comes up more often.
void plant(const LevelData& level, CellLayout& layout) {
    for (const GenerationMatchData& match : level.GenerationMatchDatas()) {
        std::vector<Block> candidates;
        for (const TileDataPtr& def : match.TileDatas())
            for (std::int32_t length : match.TileCounts()) {
                std::vector<Block> found = LevelActions::FindPossibleBlocks(def, length, layout);
                candidates.insert(candidates.end(), std::make_move_iterator(found.begin()),
                                  std::make_move_iterator(found.end()));
            }
        if (candidates.empty()) {
            eng::Log::warning("Unable to find space for the predefined match.");
            continue;
        }
        const int pick = pw::Random::randomInt(0, static_cast<int>(candidates.size()) - 1,
                                               LevelActions::RANDOM_SESSION_ID);
        LevelActions::PopulateGridWithBlock(layout, candidates[static_cast<std::size_t>(pick)]);
    }
}

std::vector<TileDataPtr> without(const std::vector<TileDataPtr>& base,
                                 const std::vector<TileType>& kinds) {
    std::vector<TileDataPtr> out;
    for (const TileDataPtr& def : base)
        if (std::find(kinds.begin(), kinds.end(), def->Type()) == kinds.end()) out.push_back(def);
    return out;
}

// Picks a kind in three steps. Kinds of the side neighbours are left out first; if nothing
// remains, only those with two in a row outward from the cell; if that also empties the list, the
// first base kind is used without a draw. With five base kinds, TileMeat twice to the left and
// TileGrain below, three remain and the draw is 0 to 2.
TileDataPtr fillTile(const CellLayout& layout, int x, int y, const std::vector<TileDataPtr>& base) {
    std::vector<TileType> nextTo;  // kinds of the neighbours
    std::vector<TileType> inLine;  // kinds that would complete a line with two in a row
    for (GridIndex side : kSides) {
        const CellData* n = layout.find(x + side.x, y + side.y);
        if (!n || !n->TileData) continue;
        const TileType kind = n->TileData->Type();
        nextTo.push_back(kind);
        if (holdsKind(layout, x + 2 * side.x, y + 2 * side.y, kind)) inLine.push_back(kind);
    }
    std::vector<TileDataPtr> list = without(base, nextTo);
    if (list.empty()) list = without(base, inLine);
    if (list.empty()) return base.front();
    const int pick = pw::Random::randomInt(0, static_cast<int>(list.size()) - 1,
                                           LevelActions::RANDOM_SESSION_ID);
    return list[static_cast<std::size_t>(pick)];
}

void fill(const LevelData& level, const TileTable& tiles, CellLayout& layout) {
    // Keeps the table's order, and fillTile draws an index into what is left of it, so a reordered
    // table can change the board for the same seed.
    std::vector<TileDataPtr> base;
    for (const TileDataPtr& def : tiles.Tiles())
        if (TileTable::FillMayUse(def->Type(), level.KingdomId())) base.push_back(def);
    // fillTile falls back on base.front(), so it must not run with an empty base; the open cells
    // then stay without a tile.
    if (base.empty()) {
        eng::Log::error("LevelActions: the tile table offers nothing to fill the board with");
        return;
    }
    for (int x = 0; x < layout.width(); ++x)
        for (int y = 0; y < layout.height(); ++y) {
            CellData& cell = layout.at(x, y);
            if (cell.TileData || holdsNoTileEver(cell.BlockData)) continue;
            cell.TileData = fillTile(layout, x, y, base);
        }
}

}  // namespace

CellLayout LevelActions::GenerateLevel(const LevelData& level, const TileTable& tiles,
                                       std::int32_t seed) {
    // Seeded even when a complete layout then draws nothing, because the board setup goes on
    // drawing from this session afterwards.
    pw::Random::setSeed(RANDOM_SESSION_ID, seed);
    CellLayout layout(level.Width(), level.Height());
    if (!level.OverrideLevelDesign().empty()) {
        if (!layoutFits(level)) {
            eng::Log::warning("Tried using level design override, but format lengths are invalid.");
        } else if (applyLayout(level, tiles, layout)) {
            return layout;
        }
    }
    plant(level, layout);
    fill(level, tiles, layout);
    return layout;
}

std::vector<Block> LevelActions::FindPossibleBlocks(const TileDataPtr& tileData, int length,
                                                    const CellLayout& layout) {
    std::vector<Block> found;
    if (!tileData) return found;
    const TileType kind = tileData->Type();
    const int width = layout.width(), height = layout.height();
    // Whether a cell may take a tile of the kind: read once, not per pattern.
    std::vector<unsigned char> room(static_cast<std::size_t>(width * height), 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const CellData& cell = layout.at(x, y);
            bool free = !cell.TileData && !holdsNoTileEver(cell.BlockData);
            // A same-kind tile beside the cell could join the planted line and make it longer, so
            // such a cell is ruled out.
            for (GridIndex side : kSides)
                free = free && !holdsKind(layout, x + side.x, y + side.y, kind);
            room[static_cast<std::size_t>(x * height + y)] = free ? 1 : 0;
        }
    for (const LevelPattern& pattern : LevelPatterns::ForLength(length))
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                // Keeps the lookup into room inside the board: on width 8 a 3-column pattern may
                // start at x = 5 at most. This relies on the offsets staying within the pattern's
                // columns and rows.
                if (x + pattern.columns > width || y + pattern.rows > height) continue;
                bool fits = true;
                for (PatternOffset o : pattern.marked())
                    if (!room[static_cast<std::size_t>((x + o.dx) * height + y + o.dy)]) {
                        fits = false;
                        break;
                    }
                if (fits) found.push_back({&pattern, tileData, {x, y}});
            }
    return found;
}

// Writes the definition over the pattern's cells, leaving their blocks alone and not asking
// whether a tile is there; the placement has to come from FindPossibleBlocks on the same layout.
void LevelActions::PopulateGridWithBlock(CellLayout& layout, const Block& block) {
    if (!block.pattern) return;
    for (PatternOffset o : block.pattern->marked()) {
        const int x = block.gridIndex.x + o.dx, y = block.gridIndex.y + o.dy;
        if (layout.contains(x, y)) layout.at(x, y).TileData = block.tileData;
    }
}

std::int32_t LevelActions::GenerateLevelSeed() {
    return pw::Random::randomInt(0, std::numeric_limits<std::int32_t>::max(),
                                 pw::Random::kDefaultSession);
}

}  // namespace app::Grid
