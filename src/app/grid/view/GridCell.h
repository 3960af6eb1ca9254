// The view of one board cell: its tap target and the tile and block views
// standing on it (its children; destroying them is the cell's business).
// Presentation only: the board model owns the cells' contents.
#pragma once

#include "app/grid/GridIndex.h"
#include "engine/component.h"
#include "engine/object.h"

namespace eng {
class BoxCollider2D;
}

namespace app {

class Tile;
class CellBlock;

class GridCell : public eng::Component {
public:
    static constexpr int kLayer = 8;

    void awake() override;
    void start() override;

    eng::BoxCollider2D* boxCollider() const { return boxCollider_; }
    app::GridIndex GridIndex() const { return gridIndex_; }
    void SetGridIndex(app::GridIndex index) { gridIndex_ = index; }

    app::Tile* Tile() const { return tile_.get(); }
    // Re-parents the view under this cell keeping its local placement.
    void SetTile(app::Tile* tile);
    app::CellBlock* CellBlock() const { return cellBlock_.get(); }
    void SetCellBlock(app::CellBlock* block);

    bool IsEmpty() const { return Tile() == nullptr; }
    void RemoveTile();
    void RemoveBlock();
    void TriggerTileSFX();

private:
    eng::BoxCollider2D* boxCollider_ = nullptr;
    app::GridIndex gridIndex_{};
    eng::Ref<app::Tile> tile_;
    eng::Ref<app::CellBlock> cellBlock_;
};

}  // namespace app
