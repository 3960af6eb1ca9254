// One participant of a match: this phone's player, the other phone's or the
// computer. It holds the match profile, the score, the move actions of the
// running turn, the tiles and seasonings credited in this match, up to three
// equipped recipes and the cascade chance the board uses after each move.
// The turn cycle (PlayerManager) drives it through a turn: ResetTurn and
// SetupTurn, moves spent by UseMoveAction, then EndTurn. In a single-player
// level its one turn holds all of the level's moves.
//
// The computer's turn itself is the opponent's routine: DoAITurn starts it
// through AITurnStarter, which the computer opponent binds.
//
// The turn cycle that takes a player in sets itself as the player's manager
// (and clears it when it goes): the player reaches the board, the timer bar,
// the online hub and the level through it, never through process-wide
// instances. A player outside a match has none.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/data/SeasoningTileType.h"
#include "app/data/online/AccountData.h"
#include "app/data/online/NetworkPlayerData.h"
#include "app/match/RecipeOwner.h"
#include "app/match/Score.h"
#include "engine/json/serial_map.h"

namespace app {

class MatchOnline;
class MatchRecipe;
class PlayerManager;
class RemoteGameplayData;
class Recipe;
class VirtualTile;

class Player : public RecipeOwner {
public:
    using PlayerControlType = RecipeOwner::Control;
    static constexpr int kRecipeSlots = 3;

    Player() : score_(this) {}
    explicit Player(bool isLocal) : score_(this), isLocal_(isLocal) {}
    // A computer profile drawn at random (truck, recipes, look; "def").
    Player(const std::string& name, const std::string& userId, const std::string& profilePicture,
           bool isLocal, PlayerControlType control);
    Player(const app::AccountData& data, bool isLocal, PlayerControlType control);
    // A rejoined match: score, inventories, chances and completed turns as sent.
    Player(const Network::PlayerData& data, bool isLocal, PlayerControlType control);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Initialize(const app::AccountData& data, bool isLocal, PlayerControlType control);
    void InitializeFromReconnect(const Network::PlayerData& data, bool isLocal,
                                 PlayerControlType control);
    // The random computer profile (the first constructor's).
    static app::AccountData RandomComputerProfile(const std::string& name,
                                                  const std::string& userId,
                                                  const std::string& profilePicture);
    // This player's part of a rejoin snapshot.
    Network::PlayerData ToNetworkData() const;

    PlayerControlType ControlType() const override { return controlType_; }
    void setControlType(PlayerControlType control) { controlType_ = control; }
    bool IsAI() const { return controlType_ == PlayerControlType::AI; }
    // Set by the computer opponent: starts the computer's turn for this player.
    static inline std::function<void(Player&)> AITurnStarter;
    void DoAITurn() {
        if (AITurnStarter) AITurnStarter(*this);
    }

    app::Score& Score() { return score_; }
    const app::Score& Score() const { return score_; }
    // The match profile: avatar look and truck.
    app::AccountData& AccountData() { return accountData_; }
    const app::AccountData& AccountData() const { return accountData_; }

    // The turn cycle this player plays in; none outside a match.
    PlayerManager* Manager() const { return manager_; }
    void setManager(PlayerManager* manager) { manager_ = manager; }
    // The online layer of that match; none offline or outside a match.
    MatchOnline* Online() const;

    bool IsLocal() const override { return isLocal_; }
    void setIsLocal(bool local) { isLocal_ = local; }

    // The computer never wins on the tutorial board; single-player: every
    // objective met; otherwise the likes reach the match's win threshold
    // (the threshold set here when above 0, else the turn cycle's). Also
    // won when marked so.
    bool DidWin() const;
    void setDidWin(bool won) { didWin_ = won; }
    void setWinThreshold(float threshold) { winThreshold_ = threshold; }
    void setSinglePlayer(bool singlePlayer) { singlePlayer_ = singlePlayer; }

    // --- match and turn ---
    void PrepareForMatch(int moveActionsPerTurn);
    void PrepareForRejoinedMatch(int moveActionsPerTurn);
    void CreateRecipes();
    // Refills the moves; during a running turn it marks the turn as reset.
    void ResetTurn(int moveActions);
    void SetupTurn();
    // Move actions of the running turn.
    int MoveActionsPerTurn() const { return moveActionsPerTurn_; }
    int MoveActionsAvailable() const override { return moveActionsAvailable_; }
    void setMoveActionsAvailable(int moves) { moveActionsAvailable_ = moves; }
    bool HasMoves() const { return moveActionsAvailable_ > 0; }
    bool HasMadeMoveThisTurn() const { return hasMadeMoveThisTurn_; }
    bool TurnActive() const { return turnActive_; }
    bool IsFirstTurn() const { return isFirstTurn_; }
    bool TurnHasBeenReset() const { return turnHasBeenReset_; }
    bool HasMatchedLastTurn() const { return hasMatchedLastTurn_; }
    void UseMoveAction(bool hasTimeRunout);
    void UseMoveAction() override { UseMoveAction(false); }
    void EndTurn();
    int CustomersServed = 0;
    int TurnsDone = 0;

    // --- board credits ---
    void CheckForHint();
    void AddToTileInventory(const VirtualTile& tile);
    void AddToTileInventory(TileType type);
    void AddToSeasoningInventory(SeasoningTileType seasoning);
    void UseTilesFromInventory(TileType type, int count) override;
    void UpdateTileMatchObjective(TileType type, int value);
    void UpdateRecipeProgress();
    const eng::SerialMap<TileType, int>& TileInventory() const { return tileInventory_; }
    const eng::SerialMap<SeasoningTileType, int>& Seasonings() const { return seasonings_; }

    // --- recipes ---
    // The recipes in their slots (empty ones none), and each as the player
    // drives it through its turns.
    const std::array<std::shared_ptr<Recipe>, kRecipeSlots>& Recipes() const { return recipes_; }
    MatchRecipe* RecipeIn(int slot) const {
        return slot >= 0 && slot < kRecipeSlots ? driven_[static_cast<std::size_t>(slot)] : nullptr;
    }
    // Instantiated where the recipe's type is complete (the recipes area, a
    // test); a slot out of range is ignored.
    template <class R>
    void setRecipe(int slot, std::shared_ptr<R> recipe) {
        if (slot < 0 || slot >= kRecipeSlots) return;
        driven_[static_cast<std::size_t>(slot)] = recipe.get();
        recipes_[static_cast<std::size_t>(slot)] = std::move(recipe);
    }
    void EnableRecipes();
    void DisableRecipes();
    void UnlockAllRecipes(bool newTurn) override;
    void RecipeUsed(MatchRecipe& recipe) override;
    void RechargeRecipe(int slot);
    void Reactivate1PRecipesFromMoveExtension();
    // Fires the recipe in that slot as if tapped; false when the slot holds
    // none or the recipe refused.
    bool UseRecipe(int slot);
    void AddLikes(float likes) override { score_.Add(likes); }
    void UpdateLikesObjective(float likes) override;

    // Clamped to [0, 1].
    float CascadeChance() const { return cascadeChance_; }
    void setCascadeChance(float chance);
    // Planted cascades for this move: one level-session draw per pass, at
    // most the combo cap; each counted cascade shrinks the chance.
    int CalculateNumCascades(const RemoteGameplayData& tuning, int turnCount);
    static float DecreaseCascadeChance(const RemoteGameplayData& tuning, int turnCount);

    float SeasoningSpawnChance = 0;

    void HasMatched();
    bool HasMatchedThisTurn() const { return hasMatchedThisTurn_; }

private:
    PlayerManager* manager_ = nullptr;
    app::Score score_;
    app::AccountData accountData_;
    bool isLocal_ = false;
    bool didWin_ = false;
    bool singlePlayer_ = false;
    float winThreshold_ = 0;
    int moveActionsAvailable_ = 0;
    int moveActionsPerTurn_ = 0;
    PlayerControlType controlType_ = PlayerControlType::Manual;
    bool turnActive_ = false;
    bool hasMatchedLastTurn_ = false;
    bool isFirstTurn_ = false;
    bool hintedAlreadyThisTurn_ = false;
    bool turnHasBeenReset_ = false;
    eng::SerialMap<TileType, int> tileInventory_;
    eng::SerialMap<SeasoningTileType, int> seasonings_;
    std::array<std::shared_ptr<Recipe>, kRecipeSlots> recipes_;
    std::array<MatchRecipe*, kRecipeSlots> driven_{};
    bool hasMadeMoveThisTurn_ = false;
    bool hasMatchedThisTurn_ = false;
    float cascadeChance_ = 0;
};

using PlayerPtr = std::shared_ptr<Player>;

}  // namespace app
