// One headless match on the shipped data: it plays through, the same seed
// gives the same match, and a recorded list that does not fit the board
// stops the match with its line.
#include "sim/SimMatch.h"

#include <gtest/gtest.h>

namespace {

const sim::SimContent& content() {
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

sim::SimOptions shortMatch(std::int32_t seed) {
    sim::SimOptions options;
    options.seed = seed;
    options.maxTurns = 4;
    return options;
}

TEST(SimMatch, ShortMatchPlaysEveryMoveAndRepeats) {
    const sim::SimResult a = sim::PlayMatch(content(), shortMatch(31));
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_GT(a.moves, 0);
    EXPECT_LE(a.moves, 12);
    EXPECT_EQ(a.played.size(), static_cast<std::size_t>(a.moves));
    EXPECT_GT(a.likes[0] + a.likes[1], 0.0f);
    EXPECT_GT(a.frames, a.moves);

    const sim::SimResult b = sim::PlayMatch(content(), shortMatch(31));
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.moves, b.moves);

    // Its own moves replayed reach the same board.
    const sim::SimResult replay = sim::PlayMatch(content(), shortMatch(31), &a.played);
    EXPECT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.hash, a.hash);
}

// The computer's own turn routine, waits included, makes the same kind of
// match, and its moves replay to the same board.
TEST(SimMatch, RoutineTurnsPlayAndReplay) {
    sim::SimOptions options = shortMatch(8);
    options.routineTurns = true;
    const sim::SimResult a = sim::PlayMatch(content(), options);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_GT(a.moves, 0);
    EXPECT_EQ(a.played.size(), static_cast<std::size_t>(a.moves));
    const sim::SimResult direct = sim::PlayMatch(content(), shortMatch(8));
    EXPECT_GT(a.frames, direct.frames) << "the pauses before moves take frames";

    const sim::SimResult replay = sim::PlayMatch(content(), shortMatch(8), &a.played);
    EXPECT_EQ(replay.hash, a.hash);
    EXPECT_EQ(replay.likes, a.likes);
}

TEST(SimMatch, ARecordedMoveOffTheBoardStopsAtItsLine) {
    sim::SimMove bad;
    bad.first = {50, 50};
    bad.second = {50, 51};
    bad.line = 3;
    const std::vector<sim::SimMove> moves{bad};
    const sim::SimResult r = sim::PlayMatch(content(), shortMatch(5), &moves);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 3"), std::string::npos) << r.error;
    EXPECT_EQ(r.moves, 0);
}

TEST(SimMatch, ResultLineFormat) {
    sim::SimResult r;
    r.kingdom = 2;
    r.levelIndex = 3;
    r.width = 7;
    r.height = 8;
    r.winner = 1;
    r.moves = 24;
    r.likes = {610, 540};
    r.hash = 0xabcdef;
    EXPECT_EQ(sim::FormatResult(1, 7, r),
              "match 1 seed 7 level 2/3 7x8 winner B moves 24 likes 610 540 hash "
              "0000000000abcdef");
}

}  // namespace
