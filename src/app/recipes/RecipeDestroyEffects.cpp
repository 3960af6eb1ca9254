// The effects that remove tiles: they choose on the board model and hand the
// chosen tiles to the shared destroy step.
#include <array>

#include "app/recipes/RecipeEffectSteps.h"

namespace app {

namespace {

void playSwish(const EffectRun& run) {
    run.recipe.Context().playSound("sfxRecipeSwish");
}

// Every valid tile where `inLine` holds, in the given order of scan.
template <class InLine>
void wipeLines(const EffectRun& run, bool rowByRow, InLine inLine, float step) {
    // One list gathers the tiles of the whole scan, so the effect ends in a single finishing call,
    // which is also made when nothing was taken.
    std::vector<VirtualTilePtr> taken;
    std::vector<int> columns, rows;
    // The outer loop decides the order in which tiles are taken: row by row finishes y 0 before y
    // 1, otherwise column x 0 is finished before x 1.
    const int outer = rowByRow ? run.height() : run.width();
    const int inner = rowByRow ? run.width() : run.height();
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            // Turned back into board coordinates here, so the line test always receives x and y in
            // that order whichever way the scan runs.
            const int x = rowByRow ? b : a;
            const int y = rowByRow ? a : b;
            VirtualTilePtr tile = run.tileAt(x, y);
            if (inLine(x, y) && IsValidTile(tile.get()))
                TakeAndFire(run, taken, tile, columns, rows);
        }
    FinalizeMatchLogic(run, taken, step);
}

}  // namespace

// The given type is the one that is spared: candidates are tiles of other kinds, without blank,
// locked or special ones.
void DoDestroyEffect(const EffectRun& run, TileType type) {
    std::vector<VirtualTilePtr> candidates;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (tile && tile->Type != TileType::TileBlank && tile->Type != type &&
                !tile->Locked() && !tile->IsSpecialTile())
                candidates.push_back(tile);
        }
    if (candidates.empty()) return EmptyEnding(run);
    std::vector<VirtualTilePtr> taken;
    // Asks for three tiles per level, so six at level 2.
    RecipeEffects::AddMatchTiles(taken, candidates, run.level * 3);
    FinalizeMatchLogic(run, taken, 0.25f);
}

// Asks for as many tiles of each of the four kinds as the level says, eight at level 2. Candy is
// not among the kinds. The picks go into one list and are finished together.
void DoDestroyOneOfAKind(const EffectRun& run) {
    std::vector<VirtualTilePtr> taken;
    for (TileType type :
         {TileType::TileGrain, TileType::TileVeg, TileType::TileDairy, TileType::TileMeat}) {
        std::vector<VirtualTilePtr> candidates =
            RecipeEffects::FindPossibleTiles(run.board, type, false);
        RecipeEffects::AddMatchTiles(taken, candidates, run.level);
    }
    FinalizeMatchLogic(run, taken, 0.2f);
}

// Picks random centres and grows a cross from each until it has its number of tiles. Id 11 sets
// one bomb on a tile that is not of the given type; id 8 sets one bomb per level on tiles of that
// type. For another id no tile qualifies, and the effect ends as empty.
void DoDestroyBombEffect(const EffectRun& run, TileType type) {
    std::vector<VirtualTilePtr> centres;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (!tile || tile->Locked() || tile->IsSpecialTile()) continue;
            const bool wanted = run.id == 11
                                    ? tile->Type != TileType::TileBlank && tile->Type != type
                                : run.id == 8 ? tile->Type == type
                                              : false;
            if (wanted) centres.push_back(tile);
        }
    // The sizes 5, 9 and 13 are a centre plus one, two or three full rings of four arms. Id 8
    // keeps the size of 5 at every level.
    int bombs = 0, size = 5;
    if (run.id == 11) {
        bombs = 1;
        size = run.level == 2 ? 9 : run.level == 3 ? 13 : 5;
        // Taken before the bomb is placed, so the opponent loses the likes even if no centre is
        // found.
        run.takeLikesFromOpponent(run.tileBase * ByLevel(run.level, {3, 6, 9}, 0));
    } else if (run.id == 8) {
        bombs = run.level;
    }

    // The taken list spans all bombs, while the two groups only record whether a tile was hit as
    // centre or on an arm. That decides its delay at the end: 0 or 0.15.
    std::vector<VirtualTilePtr> taken, centreGroup, ringGroup;
    for (int bomb = 0; bomb < bombs && !centres.empty(); ++bomb) {
        const int pick = DrawIndex(static_cast<int>(centres.size()));
        // The index is copied out, since the entry is erased from the centres at the end of the
        // round.
        const GridIndex c = centres[static_cast<std::size_t>(pick)]->Index;
        int given = 0;
        // Only a tile that was really added counts towards the size. A hole or a tile that Take
        // refuses does not count, so the arms reach further out to make up for it.
        auto look = [&](GridIndex at, std::vector<VirtualTilePtr>& group) {
            VirtualTilePtr tile = run.board.TileAt(at);
            if (!IsValidTile(tile.get()) || !Take(taken, tile)) return;
            group.push_back(tile);
            ++given;
        };
        look(c, centreGroup);
        std::array<bool, 4> open{true, true, true, true};
        // An arm closes when it leaves the board, and the loop ends when the size is reached or
        // all four are closed. From the corner 0, 0 two arms close at once, and a size of 5 is
        // filled by the centre and two steps along each remaining arm.
        for (int r = 1; given < size && (open[0] || open[1] || open[2] || open[3]); ++r) {
            const std::array<GridIndex, 4> arms{GridIndex{c.x, c.y - r}, GridIndex{c.x - r, c.y},
                                                GridIndex{c.x, c.y + r}, GridIndex{c.x + r, c.y}};
            // The size is tested for each arm as well, so a ring can stop halfway; arms are served
            // in the fixed order y - 1, x - 1, y + 1, x + 1.
            for (std::size_t arm = 0; arm < 4 && given < size; ++arm) {
                if (!open[arm]) continue;
                if (!run.board.IsOnBoard(arms[arm])) {
                    open[arm] = false;
                    continue;
                }
                look(arms[arm], ringGroup);
            }
        }
        centres.erase(centres.begin() + pick);
    }
    if (taken.empty()) return EmptyEnding(run);
    std::vector<std::pair<VirtualTilePtr, float>> timed;
    // The action keeps the taken order within each group: centres first.
    for (const VirtualTilePtr& tile : taken)
        if (Contains(centreGroup, tile.get())) timed.emplace_back(tile, 0.0f);
    for (const VirtualTilePtr& tile : taken)
        if (Contains(ringGroup, tile.get())) timed.emplace_back(tile, 0.15f);
    FinalizeMatchLogic(run, timed);
}

// Every valid tile of the given type becomes a centre and takes its four direct neighbours with
// it, whatever their kind. There is no limit and no random choice, and the level plays no part.
void DoExplodeEffect(const EffectRun& run, TileType type) {
    std::vector<VirtualTilePtr> taken;
    std::vector<int> columns, rows;
    // A special tile that can cascade adds the tiles of its own effect to the same list, so they
    // are destroyed in the same finishing step.
    auto fire = [&](const VirtualTilePtr& tile) {
        if (tile->IsSpecialTileAndCascadable())
            run.board.AddTilesFromSpecialMatch(tile, taken, columns, rows, SpecialTileType::None);
    };
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr centre = run.tileAt(x, y);
            if (!IsValidTile(centre.get()) || centre->Type != type) continue;
            // Asked for at every centre, even one that was already taken as the neighbour of an
            // earlier centre.
            run.hooks.burstOnPop(centre->Index);
            Take(taken, centre);
            fire(centre);
            for (GridIndex n : {GridIndex{x - 1, y}, GridIndex{x + 1, y}, GridIndex{x, y - 1},
                                GridIndex{x, y + 1}}) {
                VirtualTilePtr tile = run.board.TileAt(n);
                // A drop item is collected at the bottom, never destroyed.
                if (!tile || IsDropItem(tile.get()) || !Take(taken, tile)) continue;
                fire(tile);
            }
        }
    FinalizeMatchLogic(run, taken, 0.25f);
}

// Draws random rows, one per level, and takes their valid tiles. The opponent's likes are reduced
// and the swish is played whether or not a tile was found.
void DoHorizontalWipeEffect(const EffectRun& run) {
    std::vector<int> rows, columns;
    for (int y = 0; y < run.height(); ++y)
        rows.push_back(y);
    std::vector<VirtualTilePtr> taken, swipes;
    for (int i = 0; i < run.level && !rows.empty(); ++i) {
        const int pick = DrawIndex(static_cast<int>(rows.size()));
        const int y = rows[static_cast<std::size_t>(pick)];
        bool first = true;
        for (int x = 0; x < run.width(); ++x) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (!IsValidTile(tile.get())) continue;
            // One swipe per row is enough, so only the row's first valid tile is noted as its
            // start. If the tile at x 0 is not valid, the one at x 1 is tried next.
            if (first) swipes.push_back(tile);
            first = false;
            TakeAndFire(run, taken, tile, columns, rows);
        }
        rows.erase(rows.begin() + pick);
    }
    run.takeLikesFromOpponent(run.tileBase * ByLevel(run.level, {1.5f, 3, 6}, 0));
    playSwish(run);
    // The swipes start after the sound and before the tiles are handed to the finishing step. The
    // step of 0 puts no delay between tiles.
    for (const VirtualTilePtr& tile : swipes)
        run.hooks.boardSwipe(run.recipe, *tile, BoardSwipe::Horizontal);
    FinalizeMatchLogic(run, taken, 0);
}

// The counterpart for columns: it draws one random column per level and scans it along y. Unlike
// the horizontal wipe it takes no likes from the opponent.
void DoVerticalWipeEffect(const EffectRun& run) {
    std::vector<int> rows, columns;
    for (int x = 0; x < run.width(); ++x)
        columns.push_back(x);
    std::vector<VirtualTilePtr> taken, swipes;
    for (int i = 0; i < run.level && !columns.empty(); ++i) {
        const int pick = DrawIndex(static_cast<int>(columns.size()));
        const int x = columns[static_cast<std::size_t>(pick)];
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if (!IsValidTile(tile.get())) continue;
            swipes.push_back(tile);
            TakeAndFire(run, taken, tile, columns, rows);
        }
        columns.erase(columns.begin() + pick);
    }
    playSwish(run);
    for (const VirtualTilePtr& tile : swipes)
        run.hooks.boardSwipe(run.recipe, *tile, BoardSwipe::Vertical);
    FinalizeMatchLogic(run, taken, 0);
}

// Takes the middle column and the middle row. The scan visits each cell once, so the tile where
// the two lines meet is not offered twice: on a board of 7 by 7 at most 13 cells qualify.
void DoCrossWipeEffect(const EffectRun& run) {
    const int mx = MiddleLine(run.width()), my = MiddleLine(run.height());
    std::vector<VirtualTilePtr> taken;
    std::vector<int> columns, rows;
    for (int x = 0; x < run.width(); ++x)
        for (int y = 0; y < run.height(); ++y) {
            VirtualTilePtr tile = run.tileAt(x, y);
            if ((x == mx || y == my) && IsValidTile(tile.get()))
                TakeAndFire(run, taken, tile, columns, rows);
        }
    // Unlike the other wipes, this one stays silent when no tile was taken, though the finishing
    // step still runs with the empty list.
    if (!taken.empty()) playSwish(run);
    FinalizeMatchLogic(run, taken, 0.25f);
}

// Takes the middle row and the rows next to it; with a middle of 3 these are rows 2, 3 and 4. The
// scan goes column by column, across the rows, so the three tiles of a column follow each other in
// the list.
void DoTripleWipeHorizontalEffect(const EffectRun& run) {
    const int m = MiddleLine(run.height());
    playSwish(run);
    wipeLines(
        run, false, [m](int, int y) { return y >= m - 1 && y <= m + 1; }, 0.25f);
}

// The same with the axes exchanged: three middle columns, scanned row by row. On a very narrow
// board a line outside it simply matches nothing, because the scan covers only real cells.
void DoTripleWipeVerticalEffect(const EffectRun& run) {
    const int m = MiddleLine(run.width());
    playSwish(run);
    wipeLines(
        run, true, [m](int x, int) { return x >= m - 1 && x <= m + 1; }, 0.25f);
}

}  // namespace app
