/*
 * Holds one cell's tap collider and references to its tile and block views. The collider is
 * created in awake and sized from the cell's rectangle in start, so that order matters. Setting a
 * view only re-parents and stores it, leaving the previous one undestroyed; removing a view
 * destroys its object.
 */
#include "app/grid/view/GridCell.h"

#include "app/grid/view/CellBlock.h"
#include "app/grid/view/Tile.h"
#include "engine/d2/box_collider2d.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

void GridCell::awake() {
    gameObject().layer = kLayer;
    boxCollider_ = gameObject().addComponent<eng::BoxCollider2D>();
}

void GridCell::start() {
    if (auto* rect = rectTransform()) {
        const eng::Rect r = rect->rect();
        boxCollider_->setSize({r.width, r.height});
    }
}

void GridCell::SetTile(app::Tile* tile) {
    tile_ = tile;
    if (tile) tile->transform().setParent(&transform(), false);
}

void GridCell::SetCellBlock(app::CellBlock* block) {
    cellBlock_ = block;
    if (block) block->transform().setParent(&transform(), false);
}

void GridCell::RemoveTile() {
    if (auto* tile = Tile()) world().destroy(&tile->gameObject());
    // Clearing the reference here makes IsEmpty true at once, whenever the destruction itself
    // takes place.
    tile_.reset();
}

void GridCell::RemoveBlock() {
    if (auto* block = CellBlock()) world().destroy(&block->gameObject());
    cellBlock_.reset();
}

void GridCell::TriggerTileSFX() {
    if (auto* tile = Tile()) tile->PlayDestroySFX();
}

}  // namespace app
