// The board's presses and swipes: a press records the cell under the
// pointer (and taps its tile when a move could follow), a swipe asks the
// model to swap the held cell that way, a release untaps.
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/d2/box_collider2d.h"
#include "engine/d2/physics2d.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace app {

namespace {
// Layer 3 holds what must never take a board press.
constexpr int kBoardPressMask = ~(1 << 3);
constexpr GridIndex kNoCell{-1, -1};

bool isSwipe(pw::INPUT_TYPE type) {
    return type == pw::INPUT_TYPE::SWIPE_LEFT || type == pw::INPUT_TYPE::SWIPE_RIGHT ||
           type == pw::INPUT_TYPE::SWIPE_UP || type == pw::INPUT_TYPE::SWIPE_DOWN;
}
}  // namespace

void VisualGrid::OnEventInput(pw::INPUT_TYPE type, bool pressed) {
    BoardTurnServices& turns = turnServices();
    if (turns.IsPaused() || inputLockedExternal_ || turns.IsMatchEnd()) return;
    if (virtualGrid_ && virtualGrid_->HasGridActions()) return;

    if (isSwipe(type)) {
        if (!pressed) return;
        if (virtualGrid_) virtualGrid_->TrySwapTiles(type, mouseDownCell_);
        mouseDownCell_ = kNoCell;
        return;
    }
    if (type != pw::INPUT_TYPE::MOUSE_L) return;

    if (!pressed) {
        if (mouseDownCell_.x != -1 && mouseDownCell_.y != -1) UnselectAnimOnTile(mouseDownCell_);
        mouseDownCell_ = kNoCell;
        return;
    }

    const eng::Vec2 point = turns.ScreenToWorld(world().input().mousePosition());
    eng::BoxCollider2D* hit = eng::Physics2D::overlapPoint(world(), point, kBoardPressMask);
    if (!hit) return;
    GridCell* cell = hit->gameObject().getComponent<GridCell>();
    if (!cell) {
        mouseDownCell_ = kNoCell;
        return;
    }
    mouseDownCell_ = cell->GridIndex();
    Tile* tile = cell->Tile();
    if (!tile || !turns.HasTurnOwner() || !turns.TurnOwnerHasMoves()) return;
    if (virtualGrid_ && virtualGrid_->IsOnBoard(mouseDownCell_))
        if (const VirtualTilePtr model = virtualGrid_->TileAt(mouseDownCell_);
            model && model->Locked())
            return;
    tile->Tap();
}

}  // namespace app
