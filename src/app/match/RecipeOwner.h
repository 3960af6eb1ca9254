// The player who owns a recipe, as the recipe uses it: the match's player
// implements it and the recipes above the match call it, so the player needs
// nothing of the recipes' own headers.
#pragma once

#include "app/data/TileType.h"
#include "app/match/MatchRecipe.h"

namespace app {

class MatchRecipe;

class RecipeOwner {
public:
    enum class Control { Manual, AI, Network };

    virtual ~RecipeOwner() = default;
    virtual bool IsLocal() const = 0;
    virtual Control ControlType() const = 0;
    virtual int MoveActionsAvailable() const = 0;
    // One move spent (not a time-out); at 0 moves left the owner's Ready
    // recipes become Disabled.
    virtual void UseMoveAction() = 0;
    // Marks the fired recipe's side used for the turn (every recipe of the
    // owner in two-player play, the fired one in single player), then
    // updates the charge.
    virtual void RecipeUsed(MatchRecipe& recipe) = 0;
    virtual void UseTilesFromInventory(TileType type, int count) = 0;
    virtual void UnlockAllRecipes(bool newTurn) = 0;
    // The owner's likes total grows.
    virtual void AddLikes(float likes) = 0;
    // The GetLikes objective of a single-player level moves on.
    virtual void UpdateLikesObjective(float likes) = 0;
};

}  // namespace app
