// The live-board searches of LevelActions: possible moves, the hint and room
// for a new line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "app/grid/level/LevelActions.h"
#include "pw/random/Random.h"

namespace app::Grid {

namespace {

// The four cells sharing an edge with a cell, diagonals left out; FindOrGetNewBlock uses them to
// look around an empty cell.
constexpr GridIndex kMoveSides[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The outer vector holds the columns, so its size is the width and a cell is cells[x][y].
int widthOf(const VirtualCellGrid& cells) {
    return static_cast<int>(cells.size());
}
// Taken from the first column alone; the empty check comes first because front() on an empty
// vector is undefined.
int heightOf(const VirtualCellGrid& cells) {
    return cells.empty() ? 0 : static_cast<int>(cells.front().size());
}

// Null for any index off the board, so callers can probe neighbours without their own range
// checks. y is tested against its own column's length, so a column shorter than the first is
// handled too.
const VirtualCell* cellAt(const VirtualCellGrid& cells, int x, int y) {
    if (x < 0 || y < 0 || x >= widthOf(cells)) return nullptr;
    const auto& column = cells[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return &column[static_cast<std::size_t>(y)];
}

// A block of any type counts. An index off the board gives false, the same as a free cell.
bool hasAnyBlock(const VirtualCellGrid& cells, GridIndex index) {
    const VirtualCell* cell = cellAt(cells, index.x, index.y);
    return cell && cell->virtualBlock;
}

// A swap has no direction, so {a, b} and {b, a} are the same move.
bool sameMove(const Move& a, const Move& b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
}

// The board read once for the move search: which cells a pattern may cover
// (on the level and the cells, holding a tile, not CONCRETE or EMPTY) and
// their kinds. Answers what CheckIndexForExistingPattern answers.
class PatternGrid {
public:
    // Clips the board to the smaller of the cell grid and the level, so one bounds test in
    // fittingKind covers both limits.
    PatternGrid(const VirtualCellGrid& cells, const LevelData& level)
        : width_(std::min(widthOf(cells), level.Width())),
          height_(std::min(heightOf(cells), level.Height())) {
        // A negative side must become 0 before the product is cast to size_t, where it would turn
        // into a huge allocation.
        if (width_ < 0) width_ = 0;
        if (height_ < 0) height_ = 0;
        // Each cell starts unusable and the loop below writes only those that pass, so its
        // continue statements need no store of their own.
        codes_.assign(static_cast<std::size_t>(width_ * height_), kUnusable);
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y) {
                const VirtualCell* cell = cellAt(cells, x, y);
                if (!cell || !cell->virtualTile) continue;
                if (cell->virtualBlock && (cell->virtualBlock->blockType == BlockType::CONCRETE ||
                                           cell->virtualBlock->blockType == BlockType::EMPTY))
                    continue;
                codes_[at(x, y)] = static_cast<std::int64_t>(cell->virtualTile->Type);
            }
    }

    // One pattern's cells as offsets into the grid: the marked ones, then
    // the rest of its box.
    struct Shape {
        int columns = 0, rows = 0, marked = 0, count = 0;
        // Room for a 5 x 5 box; the largest pattern in the tables, 5 x 2, needs 10 entries.
        std::array<std::ptrdiff_t, 25> offsets{};
    };
    // Turns a pattern's cells into distances from its origin cell in codes_, so they hold only for
    // a grid of this height. With height 7, the marks (0,1), (1,0), (2,0) of a 3 x 2 box become 1,
    // 7, 14, and the remaining cells (0,0), (1,1), (2,1) follow as 0, 8, 15.
    Shape shapeOf(const LevelPattern& pattern) const {
        Shape shape;
        shape.columns = pattern.columns;
        shape.rows = pattern.rows;
        for (PatternOffset o : pattern.marked())
            shape.offsets[static_cast<std::size_t>(shape.count++)] = o.dx * height_ + o.dy;
        // Taken before the unmarked cells are appended; it splits the offsets into those compared
        // by kind and those only tested for being usable.
        shape.marked = shape.count;
        for (int dx = 0; dx < pattern.columns; ++dx)
            for (int dy = 0; dy < pattern.rows; ++dy)
                if (!pattern.isMarked(dx, dy) &&
                    shape.count < static_cast<int>(shape.offsets.size()))
                    shape.offsets[static_cast<std::size_t>(shape.count++)] = dx * height_ + dy;
        return shape;
    }

    // The one kind the pattern fits at the origin, if any: its marked cells
    // all hold that kind and every cell of its box is usable.
    std::optional<TileType> fittingKind(const Shape& shape, GridIndex origin) const {
        // This keeps the whole box inside the grid, so no offset added to base below can leave
        // codes_ or slip into the wrong column. A shape without marks is refused because
        // offsets[0] would name no marked cell.
        if (origin.x < 0 || origin.y < 0 || origin.x + shape.columns > width_ ||
            origin.y + shape.rows > height_ || shape.marked == 0)
            return std::nullopt;
        const std::int64_t* base = codes_.data() + at(origin.x, origin.y);
        const std::int64_t kind = base[shape.offsets[0]];
        // Must come before the comparison loop: three unusable marks would equal each other and
        // pass as a kind.
        if (kind == kUnusable) return std::nullopt;
        // The marked kinds reject most origins; then the rest of the box.
        for (int i = 1; i < shape.marked; ++i)
            if (base[shape.offsets[static_cast<std::size_t>(i)]] != kind) return std::nullopt;
        for (int i = shape.marked; i < shape.count; ++i)
            if (base[shape.offsets[static_cast<std::size_t>(i)]] == kUnusable) return std::nullopt;
        return static_cast<TileType>(kind);
    }

private:
    // Outside every kind's range: a cell no pattern may cover.
    static constexpr std::int64_t kUnusable = std::numeric_limits<std::int64_t>::min();
    // Column by column with height_ as the stride; shapeOf builds its offsets with the same
    // formula, so the two have to change together.
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(x * height_ + y); }

    int width_;
    int height_;
    std::vector<std::int64_t> codes_;
};

}  // namespace

// Tests one given kind at one origin, reading the cells directly. Unmarked cells of the box must
// also be on the level, hold a tile and be free of CONCRETE and EMPTY, but their kind is not
// compared. Other block types pass here. PatternGrid applies the same rules for the bulk search,
// so a change to one belongs in both.
bool LevelActions::CheckIndexForExistingPattern(const LevelPattern& pattern,
                                                const VirtualCellGrid& cells, GridIndex origin,
                                                const TileData& tileData, const LevelData& level) {
    for (int dx = 0; dx < pattern.columns; ++dx)
        for (int dy = 0; dy < pattern.rows; ++dy) {
            const int x = origin.x + dx, y = origin.y + dy;
            if (x < 0 || y < 0 || x >= level.Width() || y >= level.Height()) return false;
            const VirtualCell* cell = cellAt(cells, x, y);
            if (!cell || !cell->virtualTile) return false;
            if (cell->virtualBlock && (cell->virtualBlock->blockType == BlockType::CONCRETE ||
                                       cell->virtualBlock->blockType == BlockType::EMPTY))
                return false;
            if (pattern.isMarked(dx, dy) && cell->virtualTile->Type != tileData.Type())
                return false;
        }
    return true;
}

// Needs a reference to an element of the pattern table itself, since the pair is looked up by
// address. For the first length-3 pattern at origin (2,3), the offsets (0,0) and (0,1) give the
// swap (2,3) with (2,4).
Move LevelActions::GetSwapIndicesOfMatch3Pattern(const LevelPattern& pattern, GridIndex origin) {
    auto [a, b] = LevelPatterns::SwapOffsets(pattern);
    return {GridIndex{origin.x + a.dx, origin.y + a.dy},
            GridIndex{origin.x + b.dx, origin.y + b.dy}};
}

// Lists the swaps that complete a line of three, each once, ordered by tile kind in the table,
// then pattern, then column and row of the origin. GetTilesInPossibleMatch picks by position in
// this list, so a change of order changes which hint a given random number selects.
std::vector<Move> LevelActions::GetAllPossibleMatches(const LevelData& level,
                                                      const VirtualCellGrid& cells,
                                                      const TileTable& tiles) {
    std::vector<Move> moves;
    // These are the sides of the cell grid and may exceed the level; fittingKind turns down the
    // origins beyond the clipped area.
    const int width = widthOf(cells);
    const int height = heightOf(cells);
    const std::span<const LevelPattern> patterns = LevelPatterns::ForLength(3);
    // Each pattern and origin fits at most one kind: found once, in pattern
    // then cell order, and kept with its kind; then each kind of the table
    // takes its own, in that order.
    const PatternGrid grid(cells, level);
    struct Fit {
        TileType kind;
        std::size_t pattern;
        GridIndex origin;
    };
    std::vector<Fit> fits;
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const PatternGrid::Shape shape = grid.shapeOf(patterns[p]);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (const auto kind = grid.fittingKind(shape, {x, y}))
                    fits.push_back({*kind, p, {x, y}});
    }
    // Walking the table on the outside groups the moves by kind. A fit whose kind is not in the
    // table never matches and is dropped.
    for (const TileDataPtr& def : tiles.Tiles())
        for (const Fit& fit : fits) {
            if (fit.kind != def->Type()) continue;
            Move move = GetSwapIndicesOfMatch3Pattern(patterns[fit.pattern], fit.origin);
            // The pattern test lets through block types other than CONCRETE and EMPTY, so the two
            // swapped cells are checked here for a block of any type.
            if (hasAnyBlock(cells, move[0]) || hasAnyBlock(cells, move[1])) continue;
            // One swap can complete two lines. The patterns {(0,1),(1,0),(2,0)} and
            // {(0,0),(1,1),(2,1)} can both fit one origin with different kinds, and both swap
            // (0,0) with (0,1); the move stays where the first of them put it.
            if (std::any_of(moves.begin(), moves.end(),
                            [&](const Move& m) { return sameMove(m, move); }))
                continue;
            moves.push_back(move);
        }
    return moves;
}

// Gives one possible move at random as the hint, or null when the board has none.
std::optional<Move> LevelActions::GetTilesInPossibleMatch(const LevelData& level,
                                                          const VirtualCellGrid& cells,
                                                          const TileTable& tiles) {
    std::vector<Move> moves = GetAllPossibleMatches(level, cells, tiles);
    std::erase_if(
        moves, [&](const Move& m) { return hasAnyBlock(cells, m[0]) || hasAnyBlock(cells, m[1]); });
    // Leaves before the draw, so the upper bound below is never -1 and a board without moves draws
    // no number.
    if (moves.empty()) return std::nullopt;
    const int pick =
        pw::Random::randomInt(0, static_cast<int>(moves.size()) - 1, pw::Random::kDefaultSession);
    return moves[static_cast<std::size_t>(pick)];
}

// Looks for places where a line one swap short of complete could be set up. Null means some
// pattern already has its marked cells filled with one kind, so nothing new is needed; an empty
// list means there is no such pattern and no room for one either. Callers have to tell these two
// apart.
std::optional<std::vector<Block>> LevelActions::FindOrGetNewBlock(const VirtualCellGrid& cells,
                                                                  const TileTable& tiles) {
    std::vector<Block> room;
    for (const TileDataPtr& def : tiles.Tiles())
        for (const LevelPattern& pattern : LevelPatterns::ForLength(3))
            for (int x = 0; x + pattern.columns <= widthOf(cells); ++x)
                for (int y = 0; y + pattern.rows <= heightOf(cells); ++y) {
                    bool passes = true;
                    bool allInPlace = true;
                    for (PatternOffset o : pattern.marked()) {
                        const VirtualCell* cell = cellAt(cells, x + o.dx, y + o.dy);
                        // A block of any type rules the place out, which is stricter than the move
                        // search's pattern test.
                        if (!cell || cell->virtualBlock) {
                            passes = false;
                            break;
                        }
                        if (cell->virtualTile) {
                            // A tile already lying on a marked cell is kept, so it has to be of
                            // the wanted kind.
                            passes = cell->virtualTile->Type == def->Type();
                        } else {
                            allInPlace = false;
                            // An empty marked cell is refused when a direct neighbour already
                            // holds the kind, including a neighbour that is itself a marked cell.
                            // With (1,0) filled and (2,0) empty the place fails; with only (0,1)
                            // filled and (1,0), (2,0) empty it can pass.
                            for (GridIndex side : kMoveSides) {
                                const VirtualCell* n =
                                    cellAt(cells, x + o.dx + side.x, y + o.dy + side.y);
                                if (n && n->virtualTile && n->virtualTile->Type == def->Type())
                                    passes = false;
                            }
                        }
                        if (!passes) break;
                    }
                    if (!passes) continue;
                    // One finished pattern settles the answer, so the places gathered so far are
                    // thrown away.
                    if (allInPlace) return std::nullopt;
                    // The pattern's address points into the static tables and stays valid for the
                    // rest of the run.
                    room.push_back({&pattern, def, {x, y}});
                }
    return room;
}

}  // namespace app::Grid
