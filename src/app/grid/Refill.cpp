// Refill: new tiles for the cells gravity left empty, none matching its four
// neighbours, and the refill step that plays the falls and the new tiles;
// seasoning tiles are drawn into it while the caps allow. Every draw here is
// from the level session, in the order both phones make them.
#include <algorithm>
#include <map>

#include "app/grid/VirtualGridKinds.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// Keeps the columns in the order first seen, which later decides their order within a drop round.
void addColumn(std::vector<int>& columns, int x) {
    if (std::find(columns.begin(), columns.end(), x) == columns.end()) columns.push_back(x);
}

}  // namespace

// Runs in three stages: pick a kind for each empty cell, order the new tiles by round, then build
// one grid action from the falls and the spawns. The model already holds the final board when the
// action starts; the action plays it out and then triggers the next match check.
void VirtualGrid::Spawn(std::vector<GridIndex> fillList, DropData& dropData) {
    std::vector<VirtualTilePtr> newTiles;
    std::vector<int> filledColumns;
    const bool matchEnded = match().IsMatchEnded();
    if (!matchEnded && cascadeComboCount_ > 0 && !dynamic_cast<VirtualGridTutorial*>(this))
        Cascade(fillList, newTiles, filledColumns);

    const std::vector<TileType> allowed = RefillCandidates();
    // Each new tile is placed before the next cell is looked at, so later cells avoid earlier
    // picks too. The order of the list therefore changes the result.
    for (GridIndex index : fillList) {
        std::vector<TileType> candidates = allowed;
        const GridIndex around[4] = {{index.x - 1, index.y},
                                     {index.x + 1, index.y},
                                     {index.x, index.y - 1},
                                     {index.x, index.y + 1}};
        // With kinds A to E allowed, A on the left and B below, the draw is made among C, D and E.
        // Cells off the board and blank tiles rule nothing out.
        for (GridIndex n : around) {
            const VirtualTilePtr t = TileAt(n);
            if (!t || t->Type == TileType::TileBlank) continue;
            candidates.erase(std::remove(candidates.begin(), candidates.end(), t->Type),
                             candidates.end());
        }
        // Falls back to the full list, so this tile may equal a neighbour and form a match, which
        // the check after the refill picks up.
        if (candidates.empty()) {
            // A board outcome, not a fault: four different neighbours.
            eng::Log::info("No possible tiles for a non-match generation at " + index.ToString());
            candidates = allowed;
        }
        // Reached when the level's table itself gives no kinds. The cell is skipped without a
        // draw.
        if (candidates.empty()) {
            eng::Log::error("Refill: the tile table offers no kind; " + index.ToString() +
                            " stays empty");
            continue;
        }
        const int i = pw::Random::randomInt(0, static_cast<int>(candidates.size()) - 1,
                                            LevelActions::RANDOM_SESSION_ID);
        auto tile = std::make_shared<VirtualTile>(candidates[static_cast<std::size_t>(i)], index);
        GetVirtualCellAt(index)->virtualTile = tile;
        newTiles.push_back(tile);
        addColumn(filledColumns, index.x);
    }

    // Drop order: round by round, per filled column the lowest new tile left.
    std::vector<std::pair<VirtualTilePtr, int>> ordered;
    // New tiles at (2,5), (2,6) and (4,7), with column 2 filled first, come out as (2,5) and (4,7)
    // in round 0, then (2,6) in round 1. Every new tile's column must be in filledColumns, or this
    // loop would not end.
    std::vector<VirtualTilePtr> left = newTiles;
    for (int round = 0; !left.empty(); ++round)
        for (int x : filledColumns) {
            auto lowest = left.end();
            for (auto it = left.begin(); it != left.end(); ++it)
                if ((*it)->Index.x == x &&
                    (lowest == left.end() || (*it)->Index.y < (*lowest)->Index.y))
                    lowest = it;
            if (lowest == left.end()) continue;
            ordered.emplace_back(*lowest, round);
            left.erase(lowest);
        }

    auto action = std::make_shared<GridAction>(false);
    AddGridAction(action);
    auto checkList = std::make_shared<std::vector<GridIndex>>();

    // One fall time per column.
    const float velocity = TileDropVelocity();
    const float longest = TileDropSpeed();
    // The first fall listed in a column sets the time for the whole column, so its tiles move
    // together. With a velocity of 575 and a limit of 0.6, a distance of 150 takes about 0.26, and
    // 400 would take about 0.70 and is cut to 0.6.
    std::map<int, float> durations;
    for (const DropSet& set : dropData.DropIndexSets) {
        const int x = set.Tile->Index.x;
        if (durations.count(x)) continue;
        const float distance = view().CellAnchoredPosition(set.FromIndex).y -
                               view().CellAnchoredPosition(set.Tile->Index).y;
        durations[x] = std::min(distance / velocity, longest);
    }
    // Columns where nothing fell still need a time. It is measured from the lowest new row to the
    // top edge: with a height of 8 and a lowest new row of 6, the distance is two row pitches.
    for (const auto& [tile, order] : ordered) {
        const int x = tile->Index.x;
        if (durations.count(x)) continue;
        int lowestRow = tile->Index.y;
        for (const auto& t : newTiles)
            if (t->Index.x == x) lowestRow = std::min(lowestRow, t->Index.y);
        const float distance = view().RowPitch() * static_cast<float>(level_.height - lowestRow);
        durations[x] = std::min(distance / velocity, longest);
    }

    // The tile's Index is already its landing cell; the cell it left travels in params.index. The
    // landing cell is the one to check for matches.
    for (const DropSet& set : dropData.DropIndexSets) {
        ComponentActionParams params;
        params.index = set.FromIndex;
        params.duration = durations[set.Tile->Index.x];
        action->AddComponentAction(MakeAction(set.Tile, CellComponentActionType::Drop, params));
        checkList->push_back(set.Tile->Index);
    }

    // This cap looks at the tiles standing on the board now, while the other one counts all
    // seasoning tiles made since start().
    int seasoningsOnBoard = 0;
    for (const auto& column : cells_)
        for (const auto& cell : column)
            if (cell.virtualTile && cell.virtualTile->HasSeasoning()) ++seasoningsOnBoard;

    GridMatchHooks& hooks = match();
    const bool owned = hooks.HasTurnOwner();
    const RemoteGameplayData& tune = tuning();
    for (const auto& [newTile, order] : ordered) {
        VirtualTilePtr tile = newTile;
        bool seasoning = false;
        if (totalSeasoningsSpawned_ < tune.MaxSeasoningSpawnPerLevel() &&
            seasoningsOnBoard < tune.MaxSeasoningTilesOnBoard()) {
            // The draw comes before the turn owner and the seasoning list are looked at, so
            // whether a number is used up depends on the two caps alone. Testing those first would
            // shift every later draw in the session.
            const float r = pw::Random::randomFloat(0, 99, LevelActions::RANDOM_SESSION_ID);
            seasoning = owned && r < hooks.SeasoningSpawnChance() && !level_.seasoningTypes.empty();
        }
        ComponentActionParams params;
        params.dropOrder = order;
        params.duration = durations[tile->Index.x];
        if (seasoning) {
            // The seasoned tile replaces the plain one in the cell, so the spawn action has to be
            // built on the new object. On null the plain tile is spawned.
            if (VirtualTilePtr seasoned = CreateNewSeasoningTile(tile->Index)) tile = seasoned;
            hooks.SetSeasoningSpawnChance(0);
            ++seasoningsOnBoard;
        } else if (owned) {
            // The chance builds up with each plain tile, also while a cap is full. After a reset
            // to 0 and an increment of 2, three plain tiles bring it to 6.
            hooks.SetSeasoningSpawnChance(hooks.SeasoningSpawnChance() +
                                          tune.SeasoningTileSpawnPercentageIncrement());
        }
        action->AddComponentAction(MakeAction(tile, CellComponentActionType::Spawn, params));
        checkList->push_back(tile->Index);
    }

    // The handler is stored in the action, so capturing the shared pointer would make the action
    // own itself. The raw pointer serves to find the entry in the list.
    const GridAction* raw = action.get();
    action->AddFinish([this, raw, checkList] { onRefillFinished(raw, *checkList); });
    action->Start();
}

// The refill leaves the list before the check, so any action still listed afterwards belongs to a
// new match or to other work. If there is none, the cascade is over and the multiplier returns to
// 0. The pointer must not be used after the removal, which may free the action.
void VirtualGrid::onRefillFinished(const GridAction* action,
                                   const std::vector<GridIndex>& checkList) {
    RemoveGridAction(action);
    // Nothing fell and nothing spawned, so there are no cells to check and the board counts as
    // settled.
    if (checkList.empty()) {
        HandOverIdle();
    } else {
        float score = 0;
        CheckMatchesOnCells(checkList, score, true, true, nullptr, false);
    }
    if (!HasGridActions()) cascadeMultiplier_ = 0;
}

}  // namespace app
