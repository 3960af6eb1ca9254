// A player's match and turn steps and its board credits.
#include <algorithm>

#include "app/common/AppState.h"
#include "app/common/CloudKeys.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/CURRENCY_TYPE.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/TileObjective.h"
#include "engine/log.h"
#include "pw/cloud/Cloud.h"

namespace app {

namespace {

// Each hook may be empty and the manager null, so all are checked before the call.
void stopHintingIfShown(PlayerManager* manager) {
    if (PlayerManager::ViewHooks* view = manager ? &manager->View() : nullptr)
        if (view->areTilesHinting && view->areTilesHinting() && view->stopHinting)
            view->stopHinting();
}

}  // namespace

// Order matters: the score is reset before objectives are added to it, the inventories are emptied
// before the recipes are made, and ResetTurn comes after CreateRecipes because it unlocks them.
void Player::PrepareForMatch(int moveActionsPerTurn) {
    isFirstTurn_ = true;
    score_.Reset();
    if (AppState::isSinglePlayerFlow) {
        const LevelManager* levels = manager_ ? manager_->Levels() : nullptr;
        // None and MoveLimit entries are not handed to the score, so it tracks only the remaining
        // goals.
        if (const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr)
            for (const auto& objective : level->SinglePlayerObjectives())
                if (objective.objective != SinglePlayerObjectiveType::None &&
                    objective.objective != SinglePlayerObjectiveType::MoveLimit)
                    score_.AddSinglePlayerObjective(objective.objective,
                                                    static_cast<float>(objective.value));
    }
    setCascadeChance(0);
    SeasoningSpawnChance = 0;
    tileInventory_.clear();
    seasonings_.clear();
    CreateRecipes();
    ResetTurn(moveActionsPerTurn);
    CustomersServed = 0;
    TurnsDone = 0;
}

// Leaves score, inventories, chances and TurnsDone alone, since the snapshot has just restored
// them.
void Player::PrepareForRejoinedMatch(int moveActionsPerTurn) {
    CreateRecipes();
    ResetTurn(moveActionsPerTurn);
}

void Player::ResetTurn(int moveActions) {
    hintedAlreadyThisTurn_ = false;
    moveActionsPerTurn_ = moveActionsAvailable_ = moveActions;
    // A refill during an active turn counts as an extension. A normal refill comes while
    // turnActive_ is false and leaves the flag alone.
    if (turnActive_) turnHasBeenReset_ = true;
    UnlockAllRecipes(false);
}

void Player::SetupTurn() {
    turnActive_ = true;
    // Has to read hasMatchedThisTurn_ before the next line clears it. The first turn counts as
    // following a match, so CheckForHint does not hint at once.
    hasMatchedLastTurn_ = isFirstTurn_ ? true : hasMatchedThisTurn_;
    hasMatchedThisTurn_ = false;
    hasMadeMoveThisTurn_ = false;
    EnableRecipes();
}

// A win is checked before anything else and closes the turn without handing over. In single player
// without a win the turn stays active and uncounted, which is how ResetTurn recognises an
// extension: moves run out, a refill sets turnHasBeenReset_, and the next run-out calls
// TriggerWin.
void Player::EndTurn() {
    isFirstTurn_ = false;
    stopHintingIfShown(manager_);
    PlayerManager* manager = manager_;
    if (DidWin()) {
        if (manager) manager->TriggerWin();
        turnActive_ = false;
        ++TurnsDone;
        return;
    }
    DisableRecipes();
    if (AppState::isSinglePlayerFlow) {
        // A second run-out after a bought extension ends the level.
        if (turnHasBeenReset_) {
            if (manager) manager->TriggerWin();
        } else {
            // Stored before the flow is dispatched, so the value is in place when the out-of-moves
            // flow opens.
            pw::Cloud::set(CLOUD::CURRENCY_TYPE, std::any(CURRENCY_TYPE::SINGLE_PLAYER_TURNS));
            ConstantsEvent::dispatchFlow(FLOW::OUT_OF_MOVES_OPEN);
        }
        return;
    }
    // The turn is closed and counted before InvokeNextTurn, so whatever that runs already sees
    // this player as done.
    turnActive_ = false;
    ++TurnsDone;
    if (manager) manager->InvokeNextTurn();
}

void Player::HasMatched() {
    stopHintingIfShown(manager_);
    hasMatchedThisTurn_ = true;
}

void Player::CheckForHint() {
    PlayerManager::ViewHooks* view = manager_ ? &manager_->View() : nullptr;
    if (hintedAlreadyThisTurn_ || !view) return;
    if (view->areTilesHinting && view->areTilesHinting()) return;
    // Hints only while nothing has matched this turn, and then either after a turn without a match
    // or on the last move. With a match last turn and 3 moves left there is no hint; at 1 move
    // left there is. If showHint gives false, the flag stays clear and a later call tries again.
    if (!hasMatchedThisTurn_ && (!hasMatchedLastTurn_ || moveActionsAvailable_ == 1))
        hintedAlreadyThisTurn_ = view->showHint && view->showHint();
}

void Player::AddToTileInventory(const VirtualTile& tile) {
    AddToTileInventory(tile.Type);
}

// The count is raised before UpdateRecipeProgress, which reads it; the other way round the recipes
// would lag one tile behind.
void Player::AddToTileInventory(TileType type) {
    if (auto it = tileInventory_.find(type); it != tileInventory_.end())
        ++it->second;
    else
        tileInventory_.insertOrAssign(type, 1);
    UpdateTileMatchObjective(type, 1);
    UpdateRecipeProgress();
}

void Player::AddToSeasoningInventory(SeasoningTileType seasoning) {
    if (auto it = seasonings_.find(seasoning); it != seasonings_.end())
        ++it->second;
    else
        seasonings_.insertOrAssign(seasoning, 1);
}

// Stops at 0: using 5 of 3 tiles leaves 0. The entry is kept, so UpdateRecipeProgress still
// reports the type. Progress is not refreshed here; RecipeUsed does that.
void Player::UseTilesFromInventory(TileType type, int count) {
    if (auto it = tileInventory_.find(type); it != tileInventory_.end())
        it->second = std::max(it->second - count, 0);
}

// Tile types without a matching objective change nothing.
void Player::UpdateTileMatchObjective(TileType type, int value) {
    if (const auto objective = MatchObjectiveForTile(type))
        score_.UpdateObjective(*objective, static_cast<float>(value));
}

void Player::UpdateLikesObjective(float likes) {
    score_.UpdateObjective(SinglePlayerObjectiveType::GetLikes, likes);
}

}  // namespace app
