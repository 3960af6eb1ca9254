#include "app/data/RemoteGameplayData.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace app {

namespace {

void read(const platform::RemoteSettings& s, std::string_view key, std::int32_t& value) {
    value = s.getInt(key, value);
}
void read(const platform::RemoteSettings& s, std::string_view key, float& value) {
    value = s.getFloat(key, value);
}

float guardedDivisor(float value, float fallback, const char* name) {
    if (std::isfinite(value) && value > 0) return value;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    eng::Log::warning(std::string("Remote gameplay: ") + name + " " + std::string(buffer, end) +
                      " is not above 0; using " + std::to_string(static_cast<int>(fallback)));
    return fallback;
}

}  // namespace

void RemoteGameplayData::Initialize() {
    seasoningTileSpawnPercentageIncrement = 1;
    maxSeasoningTilesOnBoard = 4;
    maxSeasoningSpawnPerLevel = 3;
    tileBaseScore = 10;
    tileBaseScoreSpecial = 25;
    tileBaseScoreSeasoning = 15;
    recipeBaseScore = 100;
    activationCostMultiplierTier2 = 2;
    activationCostMultiplierTier3 = 3;
    recipeScoreMultiplierTier2 = 2;
    recipeScoreMultiplierTier3 = 3;
    cascadeBaseChance = 0.25f;
    cascadeChance1P = kCascadeChance1P;
    cascadeChanceDecreaseDenominator = kCascadeChanceDecreaseDenominator;
    cascadeComboCap = 4;
    timePerMoveBeginner = 10;
    timePerMoveIntermediate = 8;
    timePerMoveExpert = 4.5f;
}

void RemoteGameplayData::OnRemoteSettingsUpdated(const platform::RemoteSettings& s) {
    read(s, "GAMEPLAY_max_seasoning_spawn_per_level", maxSeasoningSpawnPerLevel);
    read(s, "GAMEPLAY_max_seasoning_tiles_on_board", maxSeasoningTilesOnBoard);
    read(s, "GAMEPLAY_seasoning_tile_spawn_percentage_increment",
         seasoningTileSpawnPercentageIncrement);
    read(s, "GAMEPLAY_tile_base_score", tileBaseScore);
    read(s, "GAMEPLAY_tile_base_score_special", tileBaseScoreSpecial);
    read(s, "GAMEPLAY_tile_base_score_seasoning", tileBaseScoreSeasoning);
    read(s, "GAMEPLAY_recipe_base_score", recipeBaseScore);
    read(s, "GAMEPLAY_recipe_tier_2_activation_multiplier", activationCostMultiplierTier2);
    read(s, "GAMEPLAY_recipe_tier_3_activation_multiplier", activationCostMultiplierTier3);
    read(s, "GAMEPLAY_recipe_tier_2_score_multiplier", recipeScoreMultiplierTier2);
    read(s, "GAMEPLAY_recipe_tier_3_score_multiplier", recipeScoreMultiplierTier3);
    read(s, "GAMEPLAY_cascade_base", cascadeBaseChance);
    read(s, "GAMEPLAY_cascade_chance_1P", cascadeChance1P);
    read(s, "GAMEPLAY_cascade_decrease_denominator", cascadeChanceDecreaseDenominator);
    read(s, "GAMEPLAY_cascade_combo_cap", cascadeComboCap);
    read(s, "GAMEPLAY_time_per_move_beginner", timePerMoveBeginner);
    read(s, "GAMEPLAY_time_per_move_intermediate", timePerMoveIntermediate);
    read(s, "GAMEPLAY_time_per_move_expert", timePerMoveExpert);
}

float RemoteGameplayData::CascadeChance1P() const {
    return guardedDivisor(cascadeChance1P, kCascadeChance1P, "CascadeChance1P");
}

float RemoteGameplayData::CascadeChanceDecreaseDenominator() const {
    return guardedDivisor(cascadeChanceDecreaseDenominator, kCascadeChanceDecreaseDenominator,
                          "CascadeChanceDecreaseDenominator");
}

}  // namespace app
