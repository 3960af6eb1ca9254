// One equipped recipe as its player drives it through the match: its state
// and charge, switched with the owner's turns, and a tap. The recipe of the
// recipes area implements it; the player holds it beside the recipe itself,
// so the match switches its recipes without knowing their buttons, effects
// and animations.
#pragma once

#include <vector>

#include "app/data/TileType.h"
#include "app/data/online/AccountRecipeData.h"
#include "app/match/RecipeState.h"

namespace app {

class MatchRecipe {
public:
    virtual ~MatchRecipe() = default;

    virtual RecipeState State() const = 0;
    // Ready to fire.
    virtual bool IsActive() const = 0;
    // Its id and level in its owner's profile.
    virtual const app::AccountRecipeData& AccountRecipeData() const = 0;
    // The tile kinds that charge it.
    virtual const std::vector<TileType>& TileTypes() const = 0;

    // The owner holds `progress` tiles of `type`; UpdateProgress then sets
    // the state from the charge.
    virtual void UpdateProgressDict(int progress, TileType type) = 0;
    virtual void UpdateProgress() = 0;
    virtual void SetState(RecipeState state) = 0;
    // Ready when charged, else charging.
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // Fired this turn.
    virtual void DeactivateForTurn() = 0;
    virtual void Unlock() = 0;
    virtual void OnNewTurn() = 0;
    // Ready to fire again (a refill).
    virtual void Recharge() = 0;
    // Only the button's look; the recipe keeps its own state.
    virtual void SetButtonState(RecipeState state) = 0;
    // Fires it; false when refused. The other phone is not told.
    virtual bool Click() = 0;
    // Fires it as the player's tap on its button does (an online match
    // sends the move); false when refused.
    virtual bool Tap() = 0;
};

}  // namespace app
