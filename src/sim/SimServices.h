// What the board view asks of the rest of a match, for a match without one:
// no inventories, stage, sounds or turn cycle. The runner keeps the turns
// itself, so the view's idle step only runs queued recipes.
#pragma once

#include "app/grid/view/BoardTurnServices.h"
#include "app/grid/view/BoardViewServices.h"

namespace sim {

// Nothing beyond the board exists here: no inventories, stage or sounds.
class QuietServices final : public app::BoardViewServices {
public:
    void AddToTileInventory(const app::VirtualTile&) override {}
    void AddToSeasoningInventory(app::SeasoningTileType) override {}
    void ModifyOwnSeasoningCount(app::SeasoningTileType, int) override {}
    void UpdateObjective(app::SinglePlayerObjectiveType, float) override {}
    void Screenshake(eng::Transform*, float, float, float) override {}
    void TweenTileToPlayer(app::TileType, eng::Vec2) override {}
    void ExecuteCustomerServedParticle(app::TileType, eng::Vec3) override {}
    void CreateTileRecipeTrail(app::TileType, eng::Vec2) override {}
    void ClearedIceTile1P() override {}
    void PlayTileDropSound() override {}
};

class RunnerTurns final : public app::BoardTurnServices {
public:
    bool HasTurnOwner() const override { return false; }
    void TriggerWin() override {}
    void ServeCustomer(bool) override {}
    void FillLikeMeter(bool) override {}
    void StartMove() override {}
    void EndTurn() override {}
};

}  // namespace sim
