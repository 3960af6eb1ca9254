// The board-wide line effect of a wipe or an end-of-match heart: the effect
// animation placed by the kind of special that fired it.
#include "app/grid/view/VisualGrid.h"
#include "engine/transform.h"

namespace app {

void VisualGrid::CreateRecipeBoardFX(const VirtualTile& tile, SpecialTileType type,
                                     BoardSwipeEffect* effect) {
    if (!effect) return;
    switch (type) {
        case SpecialTileType::Horizontal:
            effect->PlayAnimationAt(CellWorldPosition(tile.Index), BoardSwipe::Horizontal);
            return;
        case SpecialTileType::Vertical:
            effect->PlayAnimationAt(CellWorldPosition(tile.Index), BoardSwipe::Vertical);
            return;
        case SpecialTileType::Burst: {
            eng::Vec2 centre{};
            if (const eng::RectTransform* rect = GridRectTransform()) {
                const auto c = rect->worldCorners();
                centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            }
            effect->PlayAnimationAt(centre, BoardSwipe::Slam);
            return;
        }
        case SpecialTileType::Square:
            effect->PlayAnimationAt(CellWorldPosition(tile.Index), BoardSwipe::Slam);
            return;
        default:
            effect->PlayAnimationAt({0, 0}, BoardSwipe::Slam);
            return;
    }
}

}  // namespace app
