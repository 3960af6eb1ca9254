// The match around a gameplay board, as the board model asks for it: the
// turn owner of the match's player manager (the one handed in, else the
// match context's), the likes meter, the battle stage's serving, the recipe
// buttons, the online hub and the sound manifest of the board's world.
// Lives on the board's object; whoever builds a board (the gameplay scene,
// the tools, tests) adds it and hands it to VirtualGrid::SetMatch.
#pragma once

#include "app/grid/GridMatchHooks.h"
#include "app/match/Score.h"
#include "engine/component.h"

namespace app {

class GameplayBoardMatch : public eng::Component, public GridMatchHooks {
public:
    // The match's players; when none is handed in the scene's are looked up
    // at each call (the player manager is made after the board).
    void setPlayers(PlayerManager* players) { players_ = players; }

    bool HasTurnOwner() const override;
    bool TurnOwnerIsLocal() const override;
    bool TurnOwnerHasMoves() const override;
    bool TurnOwnerWon() const override;
    void UseMoveAction() override;
    void TurnOwnerMatched() override;

    float PriceMatch(const std::vector<std::vector<GridIndex>>* matchSets,
                     const Tiles& matchedTiles, float cascadeMultiplier,
                     bool doResolutionStep) const override;
    eng::Vec2 FloatingScorePosition(const Tiles& matchedTiles) const override;
    void AddLikes(float likes) override;
    void UpdateObjective(SinglePlayerObjectiveType objective, float value) override;
    bool ServesMeal(TileType kind) const override;

    int DrawCascadeCount(float chance, const RemoteGameplayData& tuning) override;
    float SeasoningSpawnChance() const override;
    void SetSeasoningSpawnChance(float chance) override;
    void SetLevelSeasonings(const std::vector<SeasoningTileType>& kinds) override;

    bool IsMatchEnded() const override;
    bool IsSinglePlayer() const override;
    const RemoteGameplayData& Tuning() const override;
    void PrepServeStart() override;
    bool TakeSettledBoard() override;
    void DisableRecipeButtons() override;
    void PlaySound(MatchSound sound, float pitch) override;

    bool IsOnline() const override;
    void SendSwap(GridIndex from, GridIndex to, pw::INPUT_TYPE direction) override;
    eng::Subscription ListenForReceivedSwaps(
        std::function<void(GridIndex from, GridIndex to)> handler) override;

    Player* TurnOwner() const override;
    PlayerManager* Players() const override;

private:
    // The owner's score, or a scorer of no one's.
    const Score& score() const;

    PlayerManager* players_ = nullptr;
    Score unowned_;
};

}  // namespace app
