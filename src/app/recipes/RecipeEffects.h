// The board effects of fired recipes. Each effect decides on the board model
// alone, draws from the level session, records grid actions (the board view
// plays them and makes the writes) and hands the board back with one of the
// endings: the empty ending, the destroy finish (gravity), the conversion
// finish (a match check) or the plain finish (the idle step).
//
// Both phones of an online match run the same effect list from the same
// idle board and draw in the same order, so every rule here that chooses
// tiles or counts draws is part of the lock-step contract.
#pragma once

#include <functional>
#include <vector>

#include "app/grid/VirtualCell.h"
#include "app/grid/view/BoardSwipeEffect.h"
#include "app/recipes/RecipeHooks.h"

namespace eng {
class World;
}

namespace app {

class VirtualGrid;
class Player;

class RecipeEffects : public RecipeEffectRunner {
public:
    struct Hooks {
        // The board model; none when empty (the effects give the match back).
        std::function<VirtualGrid*()> board;
        // The kingdom whose type cycle SHUFFLE and SWAP_RANDOM use; the
        // player record's when empty (the board level's without a record).
        std::function<int()> kingdomId;
        // One swipe animation at a wiped tile's cell.
        std::function<void(const Recipe&, const VirtualTile&, BoardSwipe)> boardSwipe;
        // The tile view at a cell pops with Burst particles.
        std::function<void(GridIndex)> burstOnPop;
    };

    RecipeEffects() : RecipeEffects(Hooks{}) {}
    explicit RecipeEffects(Hooks hooks);

    void Run(Recipe& recipe, const RecipeEffectCall& call) override;

    // The hooks of the runner a match's recipes get when none is given: the
    // board, its view and the recipe manager of the world's running match,
    // asked at each call.
    static Hooks DefaultHooks(const eng::World* world);

    // Plain tiles and Cross specials of the type (includeSpecialTiles false)
    // or its other specials (true), not Locked, in scan order.
    static std::vector<VirtualTilePtr> FindPossibleTiles(const VirtualGrid& board, TileType type,
                                                         bool includeSpecialTiles);
    // Moves up to count drawn candidates to taken (one level-session draw each).
    static void AddMatchTiles(std::vector<VirtualTilePtr>& taken,
                              std::vector<VirtualTilePtr>& candidates, int count);

    const Hooks& hooks() const { return hooks_; }

private:
    Hooks hooks_;
};

}  // namespace app
