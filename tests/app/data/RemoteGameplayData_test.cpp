/*
 * Checks RemoteGameplayData from one table in which each row ties a remote key to its JSON name,
 * default and getter. The first two tests walk the table to compare defaults, JSON text and the
 * effect of setting a single key. The other two go through the setters instead, for a
 * host-to-guest JSON round trip and for divisors whose getters fall back to a default. The rows
 * must follow the order in which the record writes its fields, because the expected JSON is built
 * by walking them.
 */
#include "app/data/RemoteGameplayData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/json/record.h"
#include "engine/log.h"
#include "platform/remote_settings/InProcessRemoteSettings.h"

namespace {

using app::RemoteGameplayData;

// Int settings are read as float too, so one comparison serves both kinds; that is exact for
// numbers as small as those in the table.
struct Field {
    const char* key;      // remote key
    const char* jsonKey;  // field name in the record's JSON
    // Picks the type stored under the key: std::int32_t when true, float when false.
    bool isInt;
    float defaultValue;
    // A plain function pointer, so the lambdas that fill it must not capture anything.
    float (*read)(const RemoteGameplayData&);
};

// A macro because the getter's name has to be pasted into the lambda body.
#define FLOAT_FIELD(key, json, getter, def)                                           \
    Field {                                                                           \
        key, json, false, def, [](const RemoteGameplayData& d) { return d.getter(); } \
    }
#define INT_FIELD(key, json, getter, def)                                              \
    Field {                                                                            \
        key, json, true, def,                                                          \
            [](const RemoteGameplayData& d) { return static_cast<float>(d.getter()); } \
    }

// In the record's JSON order.
const Field kFields[] = {
    FLOAT_FIELD("GAMEPLAY_seasoning_tile_spawn_percentage_increment",
                "seasoningTileSpawnPercentageIncrement", SeasoningTileSpawnPercentageIncrement, 1),
    INT_FIELD("GAMEPLAY_max_seasoning_tiles_on_board", "maxSeasoningTilesOnBoard",
              MaxSeasoningTilesOnBoard, 4),
    INT_FIELD("GAMEPLAY_max_seasoning_spawn_per_level", "maxSeasoningSpawnPerLevel",
              MaxSeasoningSpawnPerLevel, 3),
    FLOAT_FIELD("GAMEPLAY_tile_base_score", "tileBaseScore", TileBaseScore, 10),
    FLOAT_FIELD("GAMEPLAY_tile_base_score_special", "tileBaseScoreSpecial", TileBaseScoreSpecial,
                25),
    FLOAT_FIELD("GAMEPLAY_tile_base_score_seasoning", "tileBaseScoreSeasoning",
                TileBaseScoreSeasoning, 15),
    FLOAT_FIELD("GAMEPLAY_recipe_base_score", "recipeBaseScore", RecipeBaseScore, 100),
    FLOAT_FIELD("GAMEPLAY_recipe_tier_2_activation_multiplier", "activationCostMultiplierTier2",
                ActivationCostMultiplierTier2, 2),
    FLOAT_FIELD("GAMEPLAY_recipe_tier_3_activation_multiplier", "activationCostMultiplierTier3",
                ActivationCostMultiplierTier3, 3),
    FLOAT_FIELD("GAMEPLAY_recipe_tier_2_score_multiplier", "recipeScoreMultiplierTier2",
                RecipeScoreMultiplierTier2, 2),
    FLOAT_FIELD("GAMEPLAY_recipe_tier_3_score_multiplier", "recipeScoreMultiplierTier3",
                RecipeScoreMultiplierTier3, 3),
    FLOAT_FIELD("GAMEPLAY_cascade_base", "cascadeBaseChance", CascadeBaseChance, 0.25f),
    FLOAT_FIELD("GAMEPLAY_cascade_chance_1P", "cascadeChance1P", CascadeChance1P, 200),
    FLOAT_FIELD("GAMEPLAY_cascade_decrease_denominator", "cascadeChanceDecreaseDenominator",
                CascadeChanceDecreaseDenominator, 3),
    INT_FIELD("GAMEPLAY_cascade_combo_cap", "cascadeComboCap", CascadeComboCap, 4),
    FLOAT_FIELD("GAMEPLAY_time_per_move_beginner", "timePerMoveBeginner", TimePerMoveBeginner, 10),
    FLOAT_FIELD("GAMEPLAY_time_per_move_intermediate", "timePerMoveIntermediate",
                TimerPerMoveIntermediate, 8),
    FLOAT_FIELD("GAMEPLAY_time_per_move_expert", "timePerMoveExpert", TimePerMoveExpert, 4.5f),
};

// A missing, extra, renamed or reordered field makes the whole-string comparison at the end fail.
TEST(RemoteGameplayDataTest, DefaultsAndJsonOrder) {
    const RemoteGameplayData data;
    std::string expected = "{";
    for (const Field& f : kFields) {
        EXPECT_EQ(f.read(data), f.defaultValue) << f.jsonKey;
        char number[32];
        // %g drops trailing zeros, so 10 prints as 10 and 4.5 as 4.5. It keeps six significant
        // digits, so a default that needs more would not match.
        std::snprintf(number, sizeof number, "%g", f.defaultValue);
        // The string starts as a lone brace, so a size above 1 means that a field is already there
        // and a comma is due.
        expected += std::string(expected.size() > 1 ? "," : "") + "\"" + f.jsonKey + "\":" + number;
    }
    EXPECT_EQ(eng::toJson(data), expected + "}");
}

// Neither 7 nor 7.5 is a default in the table, so a key that reaches the wrong field, or none, is
// noticed.
TEST(RemoteGameplayDataTest, EachKeyChangesOnlyItsField) {
    for (const Field& changed : kFields) {
        // A new store and record for each row keep a value set for an earlier key from carrying
        // over.
        platform::InProcessRemoteSettings remote;
        if (changed.isInt)
            remote.set(changed.key, std::int32_t{7});
        else
            remote.set(changed.key, 7.5f);
        RemoteGameplayData data;
        data.OnRemoteSettingsUpdated(remote);
        for (const Field& f : kFields) {
            // Rows are told apart by address, which works because both loops bind references into
            // the same array.
            const float want = &f == &changed ? (f.isInt ? 7.0f : 7.5f) : f.defaultValue;
            EXPECT_EQ(f.read(data), want) << changed.key << " -> " << f.jsonKey;
        }
    }
}

// Matching JSON alone would miss a value that toJson itself rounds, so two of the floats are also
// compared bit by bit.
TEST(RemoteGameplayDataTest, TheHostsCopyArrivesBitExact) {
    RemoteGameplayData host;
    host.setSeasoningTileSpawnPercentageIncrement(0.1f);
    // The next float above 10, about 10.00000095; printing with six digits would turn it back into
    // 10.
    host.setTileBaseScore(std::nextafter(10.0f, 11.0f));
    host.setCascadeBaseChance(std::numeric_limits<float>::denorm_min());
    host.setRecipeBaseScore(std::numeric_limits<float>::max());
    host.setTimePerMoveExpert(1.0f / 3.0f);
    host.setCascadeComboCap(std::numeric_limits<std::int32_t>::min());
    host.setCascadeChance1P(-0.0f);  // kept as sent; only its reading is guarded
    const std::string sent = eng::toJson(host);

    RemoteGameplayData guest;
    // Differs from both the default and the sent value, so a field that is not overwritten shows
    // up.
    guest.setTileBaseScore(99);
    ASSERT_TRUE(eng::fromJsonOverwrite(sent, guest));
    EXPECT_EQ(eng::toJson(guest), sent);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(guest.TileBaseScore()),
              std::bit_cast<std::uint32_t>(host.TileBaseScore()));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(guest.CascadeBaseChance()),
              std::bit_cast<std::uint32_t>(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(guest.CascadeComboCap(), std::numeric_limits<std::int32_t>::min());
}

TEST(RemoteGameplayDataTest, DivisorsThatCannotDivideReadAsTheirDefaults) {
    // A check for above zero would turn away the first four, NaN included, but let infinity
    // through, so infinity needs a check of its own.
    const float bad[] = {0.0f, -0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float value : bad) {
        RemoteGameplayData data;
        data.setCascadeChance1P(value);
        data.setCascadeChanceDecreaseDenominator(value);
        // Capture starts after the setters, so the warnings found below come from the getters.
        eng::LogCapture log;
        EXPECT_EQ(data.CascadeChance1P(), 200.0f) << value;
        EXPECT_EQ(data.CascadeChanceDecreaseDenominator(), 3.0f) << value;
        EXPECT_TRUE(log.containsPart("CascadeChance1P")) << value;
        EXPECT_TRUE(log.containsPart("CascadeChanceDecreaseDenominator")) << value;
    }
    // A positive divisor below 1 is kept: the limit is zero, not one.
    RemoteGameplayData fine;
    fine.setCascadeChance1P(0.5f);
    EXPECT_EQ(fine.CascadeChance1P(), 0.5f);
}

}  // namespace
