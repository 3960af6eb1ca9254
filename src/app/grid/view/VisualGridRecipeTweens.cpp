// Playback of the actions that only recipe effects make: board particles at
// a tile, a tile changing kind, and a new ice block.
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"

namespace app {
namespace {

bool isAnyOf(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// Recipes whose conversion plays a longer effect before and after the change.
bool isShortConversionRecipe(int id) {
    return isAnyOf(id, {2, 9, 12, 18});
}
// These recipes wait only after the change, while those in the other set wait both before and
// after it.
bool isLongConversionRecipe(int id) {
    return isAnyOf(id, {3, 4, 14});
}

}  // namespace

// A recipe id of -1 means no effect to show. The action is finished either way, since whatever
// waits for it would otherwise stay blocked.
eng::Routine VisualGrid::RecipeEffectTween(ActionPtr action, VirtualTilePtr tile, int recipeId,
                                           float delay, TileType from, TileType to) {
    co_await eng::waitSeconds(delay);
    if (recipeId != -1) CreateRecipeEffect(*tile, recipeId, from, to);
    action->DispatchFinish();
}

eng::Routine VisualGrid::ConvertToTileTween(ActionPtr action, VirtualTilePtr tile, TileType type,
                                            int recipeId, float delay) {
    const PlaybackWaits& waits = settings_->waits;
    co_await eng::waitSeconds(delay);
    if (recipeId != -1) {
        // This has to come before the change, while tile->Type still holds the old kind that the
        // effect starts from.
        CreateRecipeEffect(*tile, recipeId, tile->Type, type);
        if (isShortConversionRecipe(recipeId))
            co_await eng::waitSeconds(waits.convertTileRecipeEffect);
    }
    // The index is read only after the waits above, so it is the tile's place at this moment. From
    // here on the view and the model both use this one value.
    const GridIndex index = tile->Index;
    GridCell* cell = GetCellAt(index);
    // The view can be destroyed during the particle wait, hence the Ref and the new test below.
    // The model is changed even if no view is left.
    eng::Ref<Tile> view = cell ? cell->Tile() : nullptr;
    if (cell)
        makeParticles(prefabs_.convertSpecialParticle, cell->transform(), waits.particleLifetime);
    co_await eng::waitSeconds(waits.convertTileParticle);

    // No wait separates the view's change from the model's, so no frame shows one kind while the
    // board holds another.
    if (view) view->SetTileType(type);
    if (virtualGrid_) virtualGrid_->ChangeTileTypeAt(index, type);
    // The special look follows the new kind.
    if (tile->IsSpecialTile() && view) view->SetSpecialTile(view->SpecialType());

    if (isLongConversionRecipe(recipeId))
        co_await eng::waitSeconds(waits.convertTileLongRecipe);
    else if (isShortConversionRecipe(recipeId))
        co_await eng::waitSeconds(waits.convertTileShortRecipe);
    co_await eng::endOfFrame();
    action->DispatchFinish();
}

// The particle plays first and partly hides the block's arrival. The block's view and the model's
// ice block are then created in the same frame, and the model gets its block even when the cell
// has no view.
eng::Routine VisualGrid::SpawnBlockAction(ActionPtr action, VirtualTilePtr tile, float delay) {
    co_await eng::waitSeconds(delay);
    const GridIndex index = tile->Index;
    GridCell* cell = GetCellAt(index);
    if (cell)
        makeParticles(prefabs_.convertSpecialParticle, cell->transform(),
                      settings_->waits.particleLifetime);
    co_await eng::waitSeconds(settings_->waits.spawnBlock);
    if (cell)
        if (CellBlock* block = makeBlock(*cell)) block->SetBlockType(BlockType::ICE);
    if (virtualGrid_) virtualGrid_->CreateIceBlockAt(index);
    co_await eng::endOfFrame();
    action->DispatchFinish();
}

}  // namespace app
