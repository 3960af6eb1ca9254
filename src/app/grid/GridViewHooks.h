// What the board model needs of whatever shows it. The model decides and
// records; it never waits on the view. The board view implements this and
// hands itself to VirtualGrid::SetView; without a view the defaults stand
// in: a unit-spaced layout at the origin, no recipe queue, nothing shown.
#pragma once

#include <string>

#include "app/grid/CellComponentAction.h"
#include "app/grid/GridIndex.h"
#include "engine/math.h"
#include "pw/input/INPUT_TYPE.h"

namespace app {

class GridViewHooks {
public:
    virtual ~GridViewHooks() = default;

    // Layout. The world position of a view cell, its anchored position in
    // the board's local space, a local point in world space, and the height
    // of one row including spacing (cell size y + spacing y).
    virtual eng::Vec2 CellWorldPosition(GridIndex index) const {
        return {static_cast<float>(index.x), static_cast<float>(index.y)};
    }
    virtual eng::Vec2 CellAnchoredPosition(GridIndex index) const {
        return CellWorldPosition(index);
    }
    virtual eng::Vec2 LocalToWorld(eng::Vec2 local) const { return local; }
    virtual float RowPitch() const { return 1; }

    // A component action was made: attach to its Start what plays it.
    virtual void PrepareAction(CellComponentAction& action) { (void)action; }

    // The recipe queue of the view (a queued recipe keeps the board busy).
    virtual bool HasRecipeActions() const { return false; }
    virtual void ClearRecipeActionQueue() {}
    // The shared board input lock (inputLockedExternal).
    virtual void SetInputLocked(bool locked) { (void)locked; }
    // The chain found nothing: the idle step of the view moves the match on.
    virtual void CheckIdleActions() {}

    // Swap feedback.
    virtual void NudgeTile(GridIndex index, pw::INPUT_TYPE direction) {
        (void)index, (void)direction;
    }
    virtual void UnselectAnimOnTile(GridIndex index) { (void)index; }
    // Stops a shown hint when it involves either cell.
    virtual void StopHintingIfInvolves(GridIndex a, GridIndex b) { (void)a, (void)b; }
    // The swap completion exchanged two cells' tiles: exchange their views.
    virtual void SwapTileSprite(GridIndex a, GridIndex b) { (void)a, (void)b; }

    // A floating score at a world position; a combo text draws its word from
    // the level session (one draw) wherever it is shown.
    virtual void SpawnFloatingText(eng::Vec2 position, const std::string& text, bool combo,
                                   eng::Color color) {
        (void)position, (void)text, (void)combo, (void)color;
    }
};

}  // namespace app
