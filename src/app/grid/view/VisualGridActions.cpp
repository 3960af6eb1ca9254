// The component-action factories and their start handlers: the credits of
// the kinds that credit, then the routine on this object.
#include "app/common/AppState.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/PlaybackStart.h"
#include "app/grid/view/VisualGrid.h"

namespace app {
namespace {

// Gives each action the work it does when its playback starts. An action gets its handler in one
// of two ways: a Create factory makes it and attaches the handler from its arguments, or
// PrepareAction attaches one to an existing action from the action's type and params. Both meet in
// the same attach methods, so a change there reaches both. Each attach method hands
// OnPlaybackStart a lambda holding copies of its settings; when run, the lambda makes any
// inventory or objective credits and then starts the routine, which receives the action as `self`.
VisualGrid::ActionPtr makeAction(std::shared_ptr<VirtualCellComponent> component,
                                 CellComponentActionType type, ComponentActionParams params = {}) {
    return std::make_shared<CellComponentAction>(std::move(component), type, std::move(params));
}

}  // namespace

// Each type reads only its own few fields of params, and the same field can serve two types:
// `index` is the source cell for both Swap and Drop, and `duration` is the fall time for both Drop
// and Spawn. A new action type needs a case here as well as a factory, or actions prepared this
// way start with no handler.
void VisualGrid::PrepareAction(CellComponentAction& action) {
    const ComponentActionParams& p = action.params;
    switch (action.type) {
        case CellComponentActionType::Swap:
            attachSwap(action, p.index);
            break;
        case CellComponentActionType::Match:
            // The attach methods differ in argument order: attachMatch and attachBlock take the
            // delay before the recipe id, while attachConvertSpecial and attachConvertTile take
            // the id first. Both are numbers that convert silently, so a swapped pair still
            // compiles.
            attachMatch(action, p.isRecipeAction, p.delay, p.recipeId);
            break;
        case CellComponentActionType::TweenToSpecial:
            attachTweenToSpecial(action, p.specialTile, p.isRecipeAction);
            break;
        case CellComponentActionType::ConvertSpecial:
            attachConvertSpecial(action, p.specialTile, p.isRecipeAction, p.recipeId, p.delay,
                                 p.delay2);
            break;
        case CellComponentActionType::DestroyBlock:
            attachBlock(action, p.delay, p.recipeId);
            break;
        case CellComponentActionType::Drop:
            attachDrop(action, p.index, p.duration);
            break;
        // A Spawn prepared here is a refill tile in every case. The recipe effect shares the type
        // but gets its handler only from CreateRecipeEffectAction.
        case CellComponentActionType::Spawn:
            attachSpawn(action, p.dropOrder, p.duration);
            break;
        case CellComponentActionType::ConvertTile:
            attachConvertTile(action, p.newType, p.recipeId, p.delay);
            break;
        case CellComponentActionType::CreateBlock:
            attachSpawnBlock(action, p.delay);
            break;
        // An FX action gets no start handler here, so this method starts no routine for it.
        case CellComponentActionType::FX:
            break;
    }
}

// --- factories ---

VisualGrid::ActionPtr VisualGrid::CreateSwapTileAction(GridIndex fromIndex,
                                                       const VirtualTilePtr& toTile) {
    // The component is the tile at the destination: attachSwap reads its Index at once as the
    // target cell, so the tile must already hold the index it is to end on.
    auto action = makeAction(toTile, CellComponentActionType::Swap);
    attachSwap(*action, fromIndex);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateMatchTileAction(const VirtualTilePtr& tile,
                                                        bool isRecipeAction, bool spawnTileMove,
                                                        float delay, int recipeId) {
    (void)spawnTileMove;  // every pop sends its food: the flag has no effect
    // The factories leave params at their defaults; the settings live only in the attached
    // handler. Code that reads params of an action made this way sees the defaults and not, say,
    // the delay passed in.
    auto action = makeAction(tile, CellComponentActionType::Match);
    attachMatch(*action, isRecipeAction, delay, recipeId);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateTweenToSpecialTileAction(const VirtualTilePtr& tile,
                                                                 const VirtualTilePtr& targetTile,
                                                                 bool isRecipeAction) {
    auto action = makeAction(tile, CellComponentActionType::TweenToSpecial);
    attachTweenToSpecial(*action, targetTile, isRecipeAction);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateConvertSpecialTileAction(const VirtualTilePtr& tile,
                                                                 const VirtualTilePtr& specialTile,
                                                                 bool isRecipeAction, int recipeId,
                                                                 float delay, float delay2) {
    // The action belongs to the tile being converted, while `specialTile` travels separately and
    // may be null, as attachConvertSpecial checks for it.
    auto action = makeAction(tile, CellComponentActionType::ConvertSpecial);
    attachConvertSpecial(*action, specialTile, isRecipeAction, recipeId, delay, delay2);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateBlockAction(const VirtualBlockPtr& block, float delay,
                                                    int recipeId) {
    // The one factory here whose component is a block, so its handler reads self->block() where
    // the others read self->tile().
    auto action = makeAction(block, CellComponentActionType::DestroyBlock);
    attachBlock(*action, delay, recipeId);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateDropTileAction(GridIndex fromIndex,
                                                       const VirtualTilePtr& tile, float dropTime) {
    // Only the source cell is passed; the destination is the tile's own Index, read when the drop
    // starts.
    auto action = makeAction(tile, CellComponentActionType::Drop);
    attachDrop(*action, fromIndex, dropTime);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateSpawnTileAction(const VirtualTilePtr& tile, int orderToDrop,
                                                        float dropTime) {
    auto action = makeAction(tile, CellComponentActionType::Spawn);
    attachSpawn(*action, orderToDrop, dropTime);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateRecipeEffectAction(const VirtualTilePtr& tile, int recipeId,
                                                           float delay, TileType tileType,
                                                           TileType toTileType) {
    // A Spawn by type, so the batch orders it with the refill tiles.
    auto action = makeAction(tile, CellComponentActionType::Spawn);
    // The type alone does not tell this action from a refill: the handler attached here is what
    // makes it run RecipeEffectTween instead of a fall.
    attachRecipeEffect(*action, recipeId, delay, tileType, toTileType);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateConvertTileAction(const VirtualTilePtr& tile, TileType type,
                                                          int recipeId, float delay) {
    auto action = makeAction(tile, CellComponentActionType::ConvertTile);
    attachConvertTile(*action, type, recipeId, delay);
    return action;
}

VisualGrid::ActionPtr VisualGrid::CreateSpawnBlockAction(const VirtualTilePtr& tile, float delay) {
    auto action = makeAction(tile, CellComponentActionType::CreateBlock);
    attachSpawnBlock(*action, delay);
    return action;
}

// --- start handlers ---

void VisualGrid::attachSwap(CellComponentAction& action, GridIndex fromIndex) {
    // Both cells as they stand when the action is made.
    const GridIndex toIndex = action.VirtualComponent()->Index;
    // The indices are captured as values, so a later change to the tile's Index does not redirect
    // this swap. The other handlers in this file look up their component through `self` when they
    // run.
    OnPlaybackStart(*this, action, [this, fromIndex, toIndex](const ActionPtr& self) {
        startRoutine(SwapTileTween(fromIndex, toIndex, self));
    });
}

void VisualGrid::attachMatch(CellComponentAction& action, bool isRecipe, float delay,
                             int recipeId) {
    OnPlaybackStart(*this, action, [this, isRecipe, delay, recipeId](const ActionPtr& self) {
        VirtualTilePtr tile = self->tile();
        // A pop by the player's own match goes to the tile inventory. One made by a recipe counts
        // 1 towards the objective in the single-player flow and earns no tile credit elsewhere.
        if (!isRecipe)
            services().AddToTileInventory(*tile);
        else if (AppState::isSinglePlayerFlow)
            UpdateSinglePlayerTileObjective(tile->Type, 1);
        // Seasoning is credited apart from the tile, so a seasoned tile popped by a recipe still
        // yields its seasoning.
        if (tile->HasSeasoning()) services().AddToSeasoningInventory(tile->SeasoningType);
        startRoutine(MatchTileTween(tile, self, isRecipe, delay, recipeId));
    });
}

void VisualGrid::attachTweenToSpecial(CellComponentAction& action, VirtualTilePtr target,
                                      bool isRecipe) {
    OnPlaybackStart(*this, action, [this, target, isRecipe](const ActionPtr& self) {
        VirtualTilePtr tile = self->tile();
        // A recipe's merge makes no tile credit here, in single-player either, unlike attachMatch.
        if (!isRecipe) services().AddToTileInventory(*tile);
        if (tile->HasSeasoning()) services().ModifyOwnSeasoningCount(tile->SeasoningType, 1);
        startRoutine(TweenToSpecialTileTween(self, tile, target));
    });
}

void VisualGrid::attachConvertSpecial(CellComponentAction& action, VirtualTilePtr special,
                                      bool isRecipe, int recipeId, float delay, float delay2) {
    OnPlaybackStart(
        *this, action, [this, special, isRecipe, recipeId, delay, delay2](const ActionPtr& self) {
            VirtualTilePtr tile = self->tile();
            // The credit goes by the type of `special`, not of the tile being converted. With a
            // null `special` both branches are skipped, but the tile's own seasoning is still
            // counted below.
            if (special && !isRecipe)
                services().AddToTileInventory(*special);
            else if (special && AppState::isSinglePlayerFlow)
                UpdateSinglePlayerTileObjective(special->Type, 1);
            if (tile->HasSeasoning()) services().ModifyOwnSeasoningCount(tile->SeasoningType, 1);
            startRoutine(ConvertToSpecialTileTween(self, tile, special, recipeId, delay, delay2));
        });
}

void VisualGrid::attachBlock(CellComponentAction& action, float delay, int recipeId) {
    OnPlaybackStart(*this, action, [this, delay, recipeId](const ActionPtr& self) {
        // No credit is made at this point; the block, delay and recipe id go straight to the
        // routine.
        startRoutine(BlockTileActionTween(self, self->block(), delay, recipeId));
    });
}

void VisualGrid::attachRecipeEffect(CellComponentAction& action, int recipeId, float delay,
                                    TileType from, TileType to) {
    OnPlaybackStart(*this, action, [this, recipeId, delay, from, to](const ActionPtr& self) {
        // `from` and `to` are passed on untouched, and self->tile() is only the tile the effect is
        // tied to.
        startRoutine(RecipeEffectTween(self, self->tile(), recipeId, delay, from, to));
    });
}

void VisualGrid::attachConvertTile(CellComponentAction& action, TileType type, int recipeId,
                                   float delay) {
    OnPlaybackStart(*this, action, [this, type, recipeId, delay](const ActionPtr& self) {
        // `type` is the type to convert to; the tile is handed over as it stands when playback
        // starts.
        startRoutine(ConvertToTileTween(self, self->tile(), type, recipeId, delay));
    });
}

void VisualGrid::attachSpawnBlock(CellComponentAction& action, float delay) {
    OnPlaybackStart(*this, action, [this, delay](const ActionPtr& self) {
        startRoutine(SpawnBlockAction(self, self->tile(), delay));
    });
}

}  // namespace app
