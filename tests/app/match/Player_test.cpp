/*
 * Checks a player's cascade count, cascade chance, moves and win rule against small worked cases.
 * The cascade cases draw from the shared random session, so each one sets the seed first and
 * afterwards recovers the number of draws from the state left behind. The other tests build new
 * players and need no seed.
 */
#include "app/match/Player.h"

#include <gtest/gtest.h>

#include "app/data/RemoteGameplayData.h"
#include "app/grid/GridTypes.h"
#include "pw/random/Random.h"
#include "pw/random/SeededRandom.h"

namespace {

constexpr std::int32_t kSeed = 4242;

// Replays the generator from the seed until it meets the session's present state; the steps taken
// are the draws made. Gives -1 when the state is not met within 99 steps, so a foreign state fails
// the comparison.
int drawsSince(std::int32_t seed) {
    const std::int32_t now = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    std::int32_t state = seed, next = 0;
    for (int n = 0; n < 100; ++n) {
        if (state == now) return n;
        pw::SeededRandom::step(state, next);
        state = next;
    }
    return -1;
}

TEST(PlayerTest, CascadeCountMakesOneDrawMoreThanItCountsBelowTheCap) {
    struct Case {
        float chance;
        int cap;
        int turn;
        int cascades;
        int draws;
    } cases[] = {{0, 4, 1, 0, 1}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 4, 0, 1, 2}};
    // A failed draw ends the count, but reaching the cap does not need one: chance 1 with cap 1
    // gives one cascade from one draw. In the last case turn 0 lowers the chance to 0 after the
    // first success, so the second draw fails: one cascade, two draws.
    for (const Case& c : cases) {
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        app::RemoteGameplayData tuning;
        tuning.setCascadeComboCap(c.cap);
        app::Player player;
        player.setCascadeChance(c.chance);
        EXPECT_EQ(player.CalculateNumCascades(tuning, c.turn), c.cascades) << c.chance << c.cap;
        EXPECT_EQ(drawsSince(kSeed), c.draws) << c.chance << c.cap;
    }
}

TEST(PlayerTest, ChanceShrinksByTheTurnFactorAndIsClamped) {
    app::RemoteGameplayData tuning;
    EXPECT_FLOAT_EQ(app::Player::DecreaseCascadeChance(tuning, 1), 0.25f);
    EXPECT_FLOAT_EQ(app::Player::DecreaseCascadeChance(tuning, 0), 0.0f);
    app::Player player;
    player.setCascadeChance(3);
    EXPECT_EQ(player.CascadeChance(), 1);
    player.setCascadeChance(-1);
    EXPECT_EQ(player.CascadeChance(), 0);
}

TEST(PlayerTest, MovesAreSpentDownToZeroAndAMoveIsStillRecorded) {
    app::Player player(true);
    player.setMoveActionsAvailable(1);
    player.UseMoveAction(false);
    EXPECT_FALSE(player.HasMoves());
    player.UseMoveAction(false);
    EXPECT_EQ(player.MoveActionsAvailable(), 0);
    EXPECT_TRUE(player.HasMadeMoveThisTurn());
}

TEST(PlayerTest, WinsByThresholdOrBySinglePlayerObjectives) {
    app::Player player;
    EXPECT_FALSE(player.DidWin());
    player.setWinThreshold(100);
    player.Score().Add(100);
    // Reaching the threshold exactly is already a win.
    EXPECT_TRUE(player.DidWin());
    app::Player single;
    single.setSinglePlayer(true);
    single.Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::BreakIceBlocks, 1);
    EXPECT_FALSE(single.DidWin());
    single.Score().UpdateObjective(app::SinglePlayerObjectiveType::BreakIceBlocks, 1);
    EXPECT_TRUE(single.DidWin());
}

}  // namespace
