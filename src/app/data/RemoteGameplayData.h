// The numbers that shape a match on the board: seasoning spawns, tile and
// recipe scores, recipe tier multipliers, cascades and seconds per move.
//
// Nested in the remote settings record, which refreshes it after its own
// values. In an online match both phones play with the host's copy, sent as
// this record's JSON; floats go through the JSON exactly, so both boards
// resolve the same.
//
// The setters are plain (no dirty mark, no event): the owner is already
// marked when the service updates. The two cascade divisors are stored as
// given (a copy must travel unchanged) but read back guarded: a value that is
// not a finite number above 0 answers the default, with a warning.
#pragma once

#include <cstdint>

#include "engine/json/fields.h"

namespace platform {
class RemoteSettings;
}

namespace app {

class RemoteGameplayData {
public:
    static constexpr float kCascadeChance1P = 200;
    static constexpr float kCascadeChanceDecreaseDenominator = 3;

    RemoteGameplayData() { Initialize(); }

    // Every default.
    void Initialize();
    void Validate() {}

    // Each key the service holds, over the current value (absent keys keep it).
    void OnRemoteSettingsUpdated(const platform::RemoteSettings& settings);

    float SeasoningTileSpawnPercentageIncrement() const {
        return seasoningTileSpawnPercentageIncrement;
    }
    std::int32_t MaxSeasoningTilesOnBoard() const { return maxSeasoningTilesOnBoard; }
    std::int32_t MaxSeasoningSpawnPerLevel() const { return maxSeasoningSpawnPerLevel; }
    float TileBaseScore() const { return tileBaseScore; }
    float TileBaseScoreSpecial() const { return tileBaseScoreSpecial; }
    float TileBaseScoreSeasoning() const { return tileBaseScoreSeasoning; }
    float RecipeBaseScore() const { return recipeBaseScore; }
    float ActivationCostMultiplierTier2() const { return activationCostMultiplierTier2; }
    float ActivationCostMultiplierTier3() const { return activationCostMultiplierTier3; }
    float RecipeScoreMultiplierTier2() const { return recipeScoreMultiplierTier2; }
    float RecipeScoreMultiplierTier3() const { return recipeScoreMultiplierTier3; }
    float CascadeBaseChance() const { return cascadeBaseChance; }
    float CascadeChance1P() const;                   // above 0
    float CascadeChanceDecreaseDenominator() const;  // above 0
    std::int32_t CascadeComboCap() const { return cascadeComboCap; }
    float TimePerMoveBeginner() const { return timePerMoveBeginner; }
    float TimerPerMoveIntermediate() const { return timePerMoveIntermediate; }
    float TimePerMoveExpert() const { return timePerMoveExpert; }

    void setSeasoningTileSpawnPercentageIncrement(float v) {
        seasoningTileSpawnPercentageIncrement = v;
    }
    void setMaxSeasoningTilesOnBoard(std::int32_t v) { maxSeasoningTilesOnBoard = v; }
    void setMaxSeasoningSpawnPerLevel(std::int32_t v) { maxSeasoningSpawnPerLevel = v; }
    void setTileBaseScore(float v) { tileBaseScore = v; }
    void setTileBaseScoreSpecial(float v) { tileBaseScoreSpecial = v; }
    void setTileBaseScoreSeasoning(float v) { tileBaseScoreSeasoning = v; }
    void setRecipeBaseScore(float v) { recipeBaseScore = v; }
    void setActivationCostMultiplierTier2(float v) { activationCostMultiplierTier2 = v; }
    void setActivationCostMultiplierTier3(float v) { activationCostMultiplierTier3 = v; }
    void setRecipeScoreMultiplierTier2(float v) { recipeScoreMultiplierTier2 = v; }
    void setRecipeScoreMultiplierTier3(float v) { recipeScoreMultiplierTier3 = v; }
    void setCascadeBaseChance(float v) { cascadeBaseChance = v; }
    void setCascadeChance1P(float v) { cascadeChance1P = v; }
    void setCascadeChanceDecreaseDenominator(float v) { cascadeChanceDecreaseDenominator = v; }
    void setCascadeComboCap(std::int32_t v) { cascadeComboCap = v; }
    void setTimePerMoveBeginner(float v) { timePerMoveBeginner = v; }
    void setTimerPerMoveIntermediate(float v) { timePerMoveIntermediate = v; }
    void setTimePerMoveExpert(float v) { timePerMoveExpert = v; }

    ENG_FIELDS(seasoningTileSpawnPercentageIncrement, maxSeasoningTilesOnBoard,
               maxSeasoningSpawnPerLevel, tileBaseScore, tileBaseScoreSpecial,
               tileBaseScoreSeasoning, recipeBaseScore, activationCostMultiplierTier2,
               activationCostMultiplierTier3, recipeScoreMultiplierTier2,
               recipeScoreMultiplierTier3, cascadeBaseChance, cascadeChance1P,
               cascadeChanceDecreaseDenominator, cascadeComboCap, timePerMoveBeginner,
               timePerMoveIntermediate, timePerMoveExpert)

private:
    float seasoningTileSpawnPercentageIncrement = 0;
    std::int32_t maxSeasoningTilesOnBoard = 0;
    std::int32_t maxSeasoningSpawnPerLevel = 0;
    float tileBaseScore = 0;
    float tileBaseScoreSpecial = 0;
    float tileBaseScoreSeasoning = 0;
    float recipeBaseScore = 0;
    float activationCostMultiplierTier2 = 0;
    float activationCostMultiplierTier3 = 0;
    float recipeScoreMultiplierTier2 = 0;
    float recipeScoreMultiplierTier3 = 0;
    float cascadeBaseChance = 0;
    float cascadeChance1P = 0;
    float cascadeChanceDecreaseDenominator = 0;
    std::int32_t cascadeComboCap = 0;
    float timePerMoveBeginner = 0;
    float timePerMoveIntermediate = 0;
    float timePerMoveExpert = 0;
};

}  // namespace app
