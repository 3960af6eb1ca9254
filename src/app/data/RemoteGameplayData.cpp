/*
 * Fills the match numbers with their defaults and lays the values of the remote settings service
 * over them. The constructor runs Initialize, so an update always finds a usable current value to
 * pass to the service as its fallback. Values are stored unchecked; only the two cascade divisors
 * are tested, at each read, by guardedDivisor, which leaves the stored field alone.
 */
#include "app/data/RemoteGameplayData.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "platform/remote_settings/RemoteSettings.h"

namespace app {

namespace {

// The field's type picks the overload, so changing a field between std::int32_t and float also
// changes which getter reads its key.
void readSetting(const platform::RemoteSettings& s, std::string_view key, std::int32_t& value) {
    value = s.getInt(key, value);
}
void readSetting(const platform::RemoteSettings& s, std::string_view key, float& value) {
    value = s.getFloat(key, value);
}

// Zero, negatives, NaN and infinities all give the fallback: a stored cascadeChance1P of 0 reads
// as 200.
float guardedDivisor(float value, float fallback, const char* name) {
    if (std::isfinite(value) && value > 0) return value;
    char buffer[32];
    // to_chars writes no terminating zero, so the text is built from the range up to end.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // The cast drops any fraction of the fallback from the message. Both defaults, 200 and 3, are
    // whole; a fractional one would be shown cut.
    eng::Log::warning(std::string("Remote gameplay: ") + name + " " + std::string(buffer, end) +
                      " is not above 0; using " + std::to_string(static_cast<int>(fallback)));
    return fallback;
}

}  // namespace

// Overwrites every field, so the zeros in the class never outlast construction. A new field needs
// its line here too, or it starts at 0.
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

// Nothing is reset first: a key that disappears keeps the last remote value, not the default,
// until Initialize runs.
void RemoteGameplayData::OnRemoteSettingsUpdated(const platform::RemoteSettings& s) {
    readSetting(s, "GAMEPLAY_max_seasoning_spawn_per_level", maxSeasoningSpawnPerLevel);
    readSetting(s, "GAMEPLAY_max_seasoning_tiles_on_board", maxSeasoningTilesOnBoard);
    readSetting(s, "GAMEPLAY_seasoning_tile_spawn_percentage_increment",
                seasoningTileSpawnPercentageIncrement);
    readSetting(s, "GAMEPLAY_tile_base_score", tileBaseScore);
    readSetting(s, "GAMEPLAY_tile_base_score_special", tileBaseScoreSpecial);
    readSetting(s, "GAMEPLAY_tile_base_score_seasoning", tileBaseScoreSeasoning);
    readSetting(s, "GAMEPLAY_recipe_base_score", recipeBaseScore);
    readSetting(s, "GAMEPLAY_recipe_tier_2_activation_multiplier", activationCostMultiplierTier2);
    readSetting(s, "GAMEPLAY_recipe_tier_3_activation_multiplier", activationCostMultiplierTier3);
    readSetting(s, "GAMEPLAY_recipe_tier_2_score_multiplier", recipeScoreMultiplierTier2);
    readSetting(s, "GAMEPLAY_recipe_tier_3_score_multiplier", recipeScoreMultiplierTier3);
    readSetting(s, "GAMEPLAY_cascade_base", cascadeBaseChance);
    readSetting(s, "GAMEPLAY_cascade_chance_1P", cascadeChance1P);
    readSetting(s, "GAMEPLAY_cascade_decrease_denominator", cascadeChanceDecreaseDenominator);
    readSetting(s, "GAMEPLAY_cascade_combo_cap", cascadeComboCap);
    readSetting(s, "GAMEPLAY_time_per_move_beginner", timePerMoveBeginner);
    readSetting(s, "GAMEPLAY_time_per_move_intermediate", timePerMoveIntermediate);
    readSetting(s, "GAMEPLAY_time_per_move_expert", timePerMoveExpert);
}

// The check runs on each call, so an unusable stored value warns at every read.
float RemoteGameplayData::CascadeChance1P() const {
    return guardedDivisor(cascadeChance1P, kCascadeChance1P, "CascadeChance1P");
}

float RemoteGameplayData::CascadeChanceDecreaseDenominator() const {
    return guardedDivisor(cascadeChanceDecreaseDenominator, kCascadeChanceDecreaseDenominator,
                          "CascadeChanceDecreaseDenominator");
}

}  // namespace app
