// What the board's playback asks of the rest of the match: the turn owner's
// credits, the battle stage's food flights, the recipe trails, quests, the
// screen shake and the landing sound. The gameplay scene hands in its stage
// and recipe manager (setStage, setRecipes); without them the food flights
// and trails are left out, which is what a board alone (the replay tool)
// wants. Tests hand in their own.
#pragma once

#include "app/data/SeasoningTileType.h"
#include "app/grid/GridTypes.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/view/BoardTrails.h"
#include "engine/math.h"

namespace eng {
class Transform;
}

namespace app {

class BoardStage;
class VirtualGrid;

class BoardViewServices {
public:
    virtual ~BoardViewServices() = default;

    // The turn owner's tile inventory (which charges its recipes).
    virtual void AddToTileInventory(const VirtualTile& tile);
    // The turn owner's match inventory of seasonings.
    virtual void AddToSeasoningInventory(SeasoningTileType seasoning);
    // This phone's own saved player record, whoever owns the turn.
    virtual void ModifyOwnSeasoningCount(SeasoningTileType seasoning, int count);
    // The turn owner's single-player objective.
    virtual void UpdateObjective(SinglePlayerObjectiveType objective, float value);

    virtual void Screenshake(eng::Transform* target, float duration, float magnitude,
                             float dampingSpeed);
    virtual void TweenTileToPlayer(TileType type, eng::Vec2 worldPosition);
    virtual void ExecuteCustomerServedParticle(TileType type, eng::Vec3 worldPosition);
    virtual void CreateTileRecipeTrail(TileType type, eng::Vec2 worldPosition);
    virtual void ClearedIceTile1P();
    virtual void PlayTileDropSound();

    // The board whose turn owner gets the credits.
    void setBoard(VirtualGrid* board) { board_ = board; }
    // The scene's battle stage (food flights) and recipe trails.
    void setStage(BoardStage* stage) { stage_ = stage; }
    void setRecipes(BoardTrails* recipes) { recipes_ = recipes; }

protected:
    VirtualGrid* board_ = nullptr;
    BoardStage* stage_ = nullptr;
    BoardTrails* recipes_ = nullptr;
};

}  // namespace app
