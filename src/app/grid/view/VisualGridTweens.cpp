// Playback of the swap, match, special and block actions. Each routine
// makes its model write before it reports the action's finish.
#include "app/common/AppState.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/GridCurves.h"
#include "app/grid/view/LineBurstPS.h"
#include "app/grid/view/SeasoningCollectPS.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {
namespace {

// The frame's length comes from the component's own world, narrowed to float because the tweens
// add it to float journeys.
float frameTime(const eng::Component& c) {
    return static_cast<float>(c.world().time().deltaTime);
}

// The pop (or removal) is over: done, refused (no entry), or its view is gone.
// Only an entry still current on track 0 is looked at (others may be gone).
bool entryOver(eng::SkeletonAnimation* anim, eng::TrackEntry* entry) {
    // Without an entry there is nothing to wait for, so the wait loops end on their first pass
    // instead of running on. The entry is compared by address before isComplete() is called on it,
    // because one that another animation has replaced may no longer exist.
    if (!entry || !anim || !anim->valid()) return true;
    if (anim->state().getCurrent(0) != entry) return true;
    return entry->isComplete();
}

struct Shake {
    float duration, magnitude, damping;
};

// Only recipes 7, 19 and 8 have a shake of their own. Recipe 8 gives duration 0.1 with magnitude
// 15, while an unlisted id, -1 included, falls through to 0.15, 10 and a damping of 0.5.
Shake recipeShake(int recipeId) {
    if (recipeId == 7 || recipeId == 19) return {0.25f, 10, 1};
    if (recipeId == 8) return {0.1f, 15, 1};
    return {0.15f, 10, 0.5f};
}

}  // namespace

// Makes a one-shot effect under the parent and books its destruction at once, so callers need not
// clean up. The result can be null, from the early return or from the maker itself, so a caller
// that uses it must check first.
eng::GameObject* VisualGrid::makeParticles(const BoardPrefabs::Maker& maker, eng::Transform& parent,
                                           float lifetime) {
    // Nothing would ever draw them: a world that draws nothing gets none.
    if (!maker || world().drawsNothing) return nullptr;
    eng::GameObject* instance = maker(&parent.gameObject());
    if (instance) world().destroy(instance, lifetime);
    return instance;
}

// Slides the view of the tile at fromIndex over to toIndex; neither the model nor the cells are
// written here. With a missing cell or an empty source the slide is skipped, but the finish is
// still reported, so whoever waits on the action is not left hanging.
eng::Routine VisualGrid::SwapTileTween(GridIndex fromIndex, GridIndex toIndex, ActionPtr action) {
    GridCell* fromCell = GetCellAt(fromIndex);
    GridCell* toCell = GetCellAt(toIndex);
    if (fromCell && toCell && !fromCell->IsEmpty()) {
        eng::Ref<Tile> tile = fromCell->Tile();
        // The tile's position counts from its own cell, so the target is the distance between the
        // two cells: cells at x 100 and 180 in one row give (80, 0).
        const eng::Vec2 target = toCell->rectTransform()->anchoredPosition() -
                                 fromCell->rectTransform()->anchoredPosition();
        const eng::Vec2 start{0, 0};
        const float duration = gridCurves_->CellSwapTweenDuration();
        float journey = 0;
        // Time is added before the position is worked out, so the last pass reaches 1: with a
        // duration of 0.2 and frames of 0.15, percent runs 0.75, then 1. A duration of zero skips
        // the loop.
        while (journey < duration) {
            journey += frameTime(*this);
            const float percent = eng::clamp01(journey / duration);
            const float curvePercent = gridCurves_->TileSwapAnimCurve()(percent);
            if (tile)
                tile->rectTransform()->setAnchoredPosition(
                    eng::Vec2::lerpUnclamped(start, target, curvePercent));
            co_await eng::nextFrame();
        }
        // The curve is followed unclamped and need not end on exactly 1, so the tile is set on the
        // target. The view is checked again because it may have gone during a wait.
        if (tile) tile->rectTransform()->setAnchoredPosition(target);
    }
    co_await eng::endOfFrame();
    action->DispatchFinish();
}

// Pops one matched tile: wait, recipe effect, seasoning and line effects, pop animation, model
// clear, view removal, finish. The routine sleeps several times, so cell contents are looked up
// again after the waits rather than remembered from the start.
eng::Routine VisualGrid::MatchTileTween(VirtualTilePtr tile, ActionPtr action, bool isRecipe,
                                        float delay, int recipeId) {
    // Copied before the first wait, since the shared tile's Index can be changed while the routine
    // sleeps; everything below must keep to the same cell.
    const GridIndex index = tile->Index;
    co_await eng::waitSeconds(delay);
    if (isRecipe) {
        const Shake shake = recipeShake(recipeId);
        services().Screenshake(GridRectTransform(), shake.duration, shake.magnitude, shake.damping);
        CreateRecipeEffect(*tile, recipeId, TileType::TileBlank, TileType::TileBlank);
    }
    GridCell* cell = GetCellAt(index);
    // There is no view left to pop, so the action ends here. The finish must still be sent on this
    // early way out.
    if (!cell || cell->IsEmpty()) {
        action->DispatchFinish();
        co_return;
    }
    const float lifetime = settings_->waits.particleLifetime;
    // The effects follow the tile the model holds after the delay, which need not be the one
    // passed in.
    if (const VirtualTilePtr now = virtualGrid_ ? virtualGrid_->TileAt(index) : nullptr) {
        if (now->HasSeasoning())
            if (eng::GameObject* ps =
                    makeParticles(prefabs_.seasoningCollect, cell->transform(), lifetime))
                if (auto* collect = ps->getComponent<SeasoningCollectPS>())
                    collect->SetSeasoningTextureAndPlay(now->SeasoningType);
        const bool horizontal = now->SpecialType == SpecialTileType::Horizontal;
        if (horizontal || now->SpecialType == SpecialTileType::Vertical) {
            const int W = levelData_->Width();
            const int H = levelData_->Height();
            // A line special plays a single effect from the cell halfway along its row or column:
            // a horizontal tile at (1, 4) on a board 7 wide is hosted by (3, 4), as 7 / 2 is 3.
            const GridIndex middle =
                horizontal ? GridIndex{W / 2, index.y} : GridIndex{index.x, H / 2};
            GridCell* host = GetCellAt(middle);
            eng::GameObject* ps = host ? makeParticles(horizontal ? prefabs_.horizontalSpecial
                                                                  : prefabs_.verticalSpecial,
                                                       host->transform(), lifetime)
                                       : nullptr;
            if (ps) {
                if ((horizontal ? W : H) % 2 == 0)
                    ps->transform().setLocalPosition(horizontal
                                                         ? eng::Vec3{cellSize_.x * 0.5f, 0, 0}
                                                         : eng::Vec3{0, cellSize_.y * 0.5f, 0});
                if (auto* line = ps->getComponent<LineBurstPS>())
                    line->SetTextureAndPlay(now->Type);
            }
        }
    }
    cell->TriggerTileSFX();
    // Held as a Ref so that the loop can tell when the view has been destroyed between frames.
    eng::Ref<Tile> view = cell->Tile();
    eng::TrackEntry* pop = view->Pop(true);
    for (;;) {
        if (entryOver(view ? view->SkeletonAnim() : nullptr, pop)) {
            // Only the popped tile leaves: a tile that has come into the cell
            // since stays, in the model and on screen.
            if (virtualGrid_ && virtualGrid_->TileAt(index) == tile)
                virtualGrid_->ClearTileAt(index);
            co_await eng::nextFrame();
            break;
        }
        co_await eng::nextFrame();
    }
    // If another tile has taken the cell during the pop, RemoveTile would take away the newcomer,
    // so the old view is destroyed directly instead.
    if (cell->Tile() == view.get())
        cell->RemoveTile();
    else if (view)
        world().destroy(&view->gameObject());
    // A recipe id of -1 means no recipe. Otherwise the finish is held back for the extra wait,
    // although the tile has already gone.
    if (recipeId != -1) co_await eng::waitSeconds(settings_->waits.recipeMatch);
    action->DispatchFinish();
}

// Draws a matched tile into the cell where a special is forming, shrinking it on the way, then
// clears it from the model and the board. Without a view the timing still runs in full, so the
// action takes equally long.
eng::Routine VisualGrid::TweenToSpecialTileTween(ActionPtr action, VirtualTilePtr tile,
                                                 VirtualTilePtr target) {
    GridCell* cell = GetCellAt(tile->Index);
    eng::Ref<Tile> view = cell ? cell->Tile() : nullptr;
    // Without a target the tile aims at its own cell, which gives zero spaces and leaves only the
    // base time.
    const GridIndex targetIndex = target ? target->Index : tile->Index;
    GridCell* targetCell = GetCellAt(targetIndex);
    Tile* targetView = targetCell ? targetCell->Tile() : nullptr;

    const bool isHorizontal = targetIndex.x != tile->Index.x;
    // Distance is counted along one axis, x first: from (1, 3) to (4, 3) is 3 spaces, so the tween
    // lasts three times toSpecialPerCell plus toSpecialBase.
    const int spacesAway = isHorizontal ? std::abs(targetIndex.x - tile->Index.x)
                                        : std::abs(targetIndex.y - tile->Index.y);
    const PlaybackWaits& waits = settings_->waits;
    const float duration = spacesAway * waits.toSpecialPerCell + waits.toSpecialBase;

    eng::Vec3 startPos, startScale{1, 1, 1}, targetPos;
    if (view) {
        startPos = view->transform().localPosition();
        startScale = view->transform().localScale();
        const eng::Vec3 aim = targetView   ? targetView->transform().position()
                              : targetCell ? targetCell->transform().position()
                                           : view->transform().position();
        targetPos = view->transform().inverseTransformPoint(aim);
        // Sent before the loop, while the view still stands at its starting place.
        services().TweenTileToPlayer(tile->Type, view->transform().position().xy());
    }
    const eng::Vec3 targetScale{0.1f, 0.1f, 0};
    float journey = 0;
    while (journey < duration) {
        journey += frameTime(*this);
        const float percent = eng::clamp01(journey / duration);
        if (Tile* moving = view.get()) {
            // Both curve values are clamped, so an overshooting curve cannot carry the tile past
            // its target or shrink it below the final scale.
            const float move = eng::clamp01(gridCurves_->TileMoveToSpecialAnimCurve()(percent));
            const float grow = eng::clamp01(gridCurves_->TileScaleToSpecialAnimCurve()(percent));
            moving->transform().setLocalPosition(
                eng::Vec3::lerpUnclamped(startPos, targetPos, move));
            eng::Vec3 scale = eng::Vec3::lerpUnclamped(startScale, targetScale, grow);
            scale.z = 0;
            moving->transform().setLocalScale(scale);
        }
        co_await eng::nextFrame();
    }
    // The model goes first, the view a frame later and the finish last, so a listener to the
    // finish finds the tile gone from both.
    if (virtualGrid_) virtualGrid_->ClearTileAt(tile->Index);
    co_await eng::nextFrame();
    if (cell) cell->RemoveTile();
    action->DispatchFinish();
}

// Turns a matched tile into the special one in its place. With a recipe the waits add up to delay,
// convertSpecialRecipeEffect, delay2 and convertSpecialRecipe, besides the end of frame; with
// recipeId -1 only the two delays remain.
eng::Routine VisualGrid::ConvertToSpecialTileTween(ActionPtr action, VirtualTilePtr tile,
                                                   VirtualTilePtr special, int recipeId,
                                                   float delay, float delay2) {
    co_await eng::waitSeconds(delay);
    if (recipeId != -1) {
        CreateRecipeEffect(*tile, recipeId, special ? special->Type : TileType::TileBlank,
                           TileType::TileBlank);
        co_await eng::waitSeconds(settings_->waits.convertSpecialRecipeEffect);
    }
    GridCell* cell = GetCellAt(tile->Index);
    // The view is taken before the second delay and may be gone after it, hence the check before
    // its look is changed.
    eng::Ref<Tile> view = cell ? cell->Tile() : nullptr;
    if (cell)
        makeParticles(prefabs_.convertSpecialParticle, cell->transform(),
                      settings_->waits.particleLifetime);
    co_await eng::waitSeconds(delay2);
    // View and model change together with no wait between them. Without a special neither is
    // touched, yet the particles, waits and finish still happen.
    if (special) {
        if (view) view->SetSpecialTile(special->SpecialType);
        if (virtualGrid_) virtualGrid_->PlaceTileAt(tile->Index, special);
    }
    co_await eng::endOfFrame();
    if (recipeId != -1) co_await eng::waitSeconds(settings_->waits.convertSpecialRecipe);
    action->DispatchFinish();
}

// Breaks the block in a cell: the removal animation plays out first, and only then do the view and
// the model's block go.
eng::Routine VisualGrid::BlockTileActionTween(ActionPtr action, VirtualBlockPtr block, float delay,
                                              int recipeId) {
    co_await eng::waitSeconds(delay);
    const GridIndex index = block->Index;
    GridCell* cell = GetCellAt(index);
    if (!cell || !cell->CellBlock()) {
        // No block view to break. A tile view goes only when the model has no
        // tile there either: removing the view of a live tile would leave the
        // model's tile invisible for the rest of the match.
        const bool modelHasTile = virtualGrid_ && virtualGrid_->TileAt(index);
        if (cell && !modelHasTile) {
            cell->TriggerTileSFX();
            cell->RemoveTile();
        }
        co_await eng::nextFrame();
        action->DispatchFinish();
        co_return;
    }
    eng::Ref<CellBlock> view = cell->CellBlock();
    // A refused removal (already breaking) gives no entry: the block still goes.
    eng::TrackEntry* removal = view->SetAnimation(view->GetRemovalAnimName(), false, 0, 0);
    for (;;) {
        // View, model and ice report are handled in one go, with no wait between them, so no frame
        // shows a block that only one side still has. The action's own pointer keeps the block's
        // type readable after the model has dropped it.
        if (entryOver(view ? view->SkeletonAnim() : nullptr, removal)) {
            cell->RemoveBlock();
            if (virtualGrid_) virtualGrid_->RemoveBlockAt(index);
            if (AppState::isSinglePlayerFlow && block->blockType == BlockType::ICE)
                services().ClearedIceTile1P();
            co_await eng::nextFrame();
            break;
        }
        co_await eng::nextFrame();
    }
    if (recipeId != -1) co_await eng::waitSeconds(settings_->waits.blockRecipe);
    action->DispatchFinish();
}

}  // namespace app
