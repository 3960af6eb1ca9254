// Playback of falls and refills: a fallen tile's view is carried into its
// new cell, a new tile's view is made above the board, and both come down
// over the column's fall time. Neither writes the model; a drop item landing
// on the bottom row is collected.
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/GridCurves.h"
#include "app/grid/view/PlaybackStart.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {
namespace {

// Places a tile's view at an offset from the cell it will end in, then lets one shared routine
// bring that offset to zero. A fall starts from the distance between its two cells, a refill from
// above the board and transparent. DropTileTween then moves the view each frame, holds back
// refills whose turn has not come, and settles the view at the end. Each action lasts the whole
// fall time whatever its order or speed, and dispatches its finish last.
constexpr float kFadeInDistance = 150;
constexpr float kOrderStep = 0.3f;  // curve value at which the next waiting tile sets off

}  // namespace

void VisualGrid::attachDrop(CellComponentAction& action, GridIndex fromIndex, float dropTime) {
    OnPlaybackStart(*this, action, [this, fromIndex, dropTime](const ActionPtr& self) {
        VirtualTilePtr tile = self->tile();
        GridCell* fromCell = GetCellAt(fromIndex);
        GridCell* toCell = GetCellAt(tile->Index);
        if (fromCell && toCell) {
            // The view's position is relative to its cell, so the gap between the cells keeps it
            // where it was on screen after the move. With rows 100 apart, a fall of two rows
            // starts at (0, 200).
            const eng::Vec2 offset = fromCell->rectTransform()->anchoredPosition() -
                                     toCell->rectTransform()->anchoredPosition();
            Tile* view = fromCell->Tile();
            toCell->SetTile(view);
            if (view) view->rectTransform()->setAnchoredPosition(offset);
        }
        // A drop item in the column, at or above the source, doubles the pace.
        float speed = 1;
        const int height = levelData_ ? levelData_->Height() : 0;
        for (int y = fromIndex.y; y < height; ++y) {
            GridCell* cell = GetCellAt(fromIndex.x, y);
            if (cell && cell->Tile() && cell->Tile()->Type() == TileType::TileSinglePlayerDrop)
                speed = 2;
        }
        // The order of -1 is below the starting count of 0, so a fall never waits its turn.
        // Doubled speed lands the tile in about half of dropTime, but the routine still runs for
        // all of it.
        startRoutine(DropTileTween(fromIndex, tile, dropTime, self, false, -1, speed));
    });
}

void VisualGrid::attachSpawn(CellComponentAction& action, int order, float dropTime) {
    OnPlaybackStart(*this, action, [this, order, dropTime](const ActionPtr& self) {
        VirtualTilePtr tile = self->tile();
        GridCell* cell = GetCellAt(tile->Index);
        if (Tile* view = cell ? makeTile(*cell) : nullptr) {
            view->SetTileType(tile->Type);
            // Every new tile starts one row above the top row.
            const int height = levelData_ ? levelData_->Height() : 0;
            // Measured from the tile's own cell: on a board 8 rows high with a row pitch of 110, a
            // tile bound for row 5 starts 3 * 110 = 330 above it. New tiles of one column thus
            // share a starting point, and `order` spaces them out.
            view->rectTransform()->setAnchoredPosition(
                {0, (cellSize_.y + cellSpacing_.y) * static_cast<float>(height - tile->Index.y)});
            if (tile->HasSeasoning()) view->SetSeasoning(tile->SeasoningType);
            view->SetSkeletonAlpha(0);
        }
        // Started even when no view could be made, so that the action still reaches its finish.
        startRoutine(DropTileTween(tile->Index, tile, dropTime, self, true, order, 1));
    });
}

eng::Routine VisualGrid::DropTileTween(GridIndex fromIndex, VirtualTilePtr tile, float dropTime,
                                       ActionPtr action, bool shouldAlphaIn, int dropOrder,
                                       float speedMult) {
    float journey = 0, journeyDuration = 0, masterJourney = 0;
    int currentOrder = 0;
    GridCell* fromCell = GetCellAt(fromIndex);
    eng::Ref<Tile> moving = fromCell ? fromCell->Tile() : nullptr;
    const eng::Vec2 start = moving ? moving->rectTransform()->anchoredPosition() : eng::Vec2{};
    const eng::Vec2 startingSpawnPos = start;
    const eng::AnimationCurve& curve = gridCurves_->TileDropAnimCurve();

    while (masterJourney < dropTime) {
        // Zero marks a journey not yet timed. Each one is given what is left of dropTime, so tiles
        // that set off later fall faster and still land together.
        if (journeyDuration == 0) journeyDuration = dropTime - masterJourney;
        const float dt = static_cast<float>(world().time().deltaTime);
        masterJourney += dt;
        journey += dt * speedMult;
        const float percent = eng::clamp01(journey / journeyDuration);
        const float curvePercent = curve(percent);
        // A waiting tile runs the curve unseen, and each time it reaches kOrderStep it moves up
        // one place and starts afresh. With dropTime 1 and a linear curve, order 1 sets off at
        // about 0.3 and falls for 0.7; order 2 waits a further 0.3 * 0.7 = 0.21 and sets off at
        // about 0.51.
        if (currentOrder >= dropOrder) {
            if (Tile* view = moving.get()) {
                auto* rect = view->rectTransform();
                // Unclamped, so a curve that rises above 1 can carry the tile past its cell and
                // back.
                rect->setAnchoredPosition(eng::Vec2::lerpUnclamped(start, {0, 0}, curvePercent));
                if (shouldAlphaIn) {
                    // Opacity follows distance and not time: 75 units down gives 0.5, and from 150
                    // on the tile is opaque.
                    const float fallen = startingSpawnPos.y - rect->anchoredPosition().y;
                    view->SetSkeletonAlpha(eng::clamp01(fallen / kFadeInDistance));
                }
            } else {
                eng::Log::error("Null Tile at " + std::to_string(fromIndex.x) + "," +
                                std::to_string(fromIndex.y));
            }
        } else if (curvePercent >= kOrderStep) {
            ++currentOrder;
            journey = 0;
            journeyDuration = 0;
        }
        co_await eng::nextFrame();
    }

    // Settles whatever the loop left over: a curve that does not end on 1, a tile whose turn never
    // came, or a dropTime of zero, which skips the loop altogether.
    if (Tile* view = moving.get()) {
        if (view->rectTransform()->anchoredPosition() != eng::Vec2{0, 0})
            view->rectTransform()->setAnchoredPosition({0, 0});
        if (shouldAlphaIn) view->SetSkeletonAlpha(1);
    }
    services().PlayTileDropSound();
    // Tests the landing cell, so refills that come down on row 0 count too. The match check and
    // the objective both precede the finish, so whoever waits for it finds them done.
    if (tile->Index.y == 0 && tile->Type == TileType::TileSinglePlayerDrop) {
        if (virtualGrid_) virtualGrid_->CheckMatchesOnCells({tile->Index}, false);
        services().UpdateObjective(SinglePlayerObjectiveType::DropBlockToBottom, 1);
    }
    action->DispatchFinish();
}

}  // namespace app
