// What the turn cycle and the players ask of the match's recipe manager
// above them: equipping a player's slot with a recipe of its profile, and
// the flying charge trails the hand-over of a turn waits for. The recipe
// manager implements it; the scene's builder puts it in the match's context.
#pragma once

#include <functional>

#include "app/data/online/AccountRecipeData.h"

namespace app {

class Player;

class MatchRecipes {
public:
    virtual ~MatchRecipes() = default;

    // Makes the recipe `data` for `player` in `slot` (`uses`: the
    // single-player uses, 0 for unlimited) and puts it there; a recipe
    // without a record leaves the slot empty.
    virtual void Equip(Player& player, const AccountRecipeData& data, int slot, int uses) = 0;
    // Charge trails are still flying to the recipe buttons.
    virtual bool HasActiveTrails() const = 0;
    // `done` runs when the last trail lands; empty: nothing waits.
    virtual void setOnActiveTrailsFinish(std::function<void()> done) = 0;
};

}  // namespace app
