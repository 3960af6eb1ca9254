// Headless matches through the gameplay scene on the shipped data: they play
// to their end with recipes, the same seed gives the same match (also after
// other matches in one session), a recorded list replays to the same board,
// and a recorded move that does not fit stops the match with its line.
#include "sim/SimMatch.h"

#include <gtest/gtest.h>

#include "app/common/I18n.h"
#include "engine/log.h"

namespace {

const sim::SimContent& content() {
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

sim::SimOptions seeded(std::int32_t seed, int maxTurns = 60) {
    sim::SimOptions options;
    options.seed = seed;
    options.maxTurns = maxTurns;
    return options;
}

int recipeLines(const std::vector<sim::SimMove>& moves) {
    int n = 0;
    for (const auto& m : moves)
        n += m.kind == sim::SimMove::Kind::Recipe;
    return n;
}

// The match shows its texts from the English table: no key is missing and
// nothing warns.
TEST(SimMatch, AMatchFindsItsTextsAndWarnsOfNothing) {
    const sim::SimContent& shipped = content();
    ASSERT_EQ(app::I18n::GetString("game_score_awesome").find('<'), std::string::npos);
    eng::LogCapture log;
    // This match once logged a fall without its tile view ("Null Tile").
    const sim::SimResult result = sim::PlayMatch(shipped, seeded(95, 20));
    ASSERT_TRUE(result.ok) << result.error;
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST(SimMatch, ShortMatchPlaysEveryMoveAndRepeats) {
    const sim::SimResult a = sim::PlayMatch(content(), seeded(31, 4));
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_GT(a.moves, 0);
    EXPECT_LE(a.moves, 12) << "four turns of three moves";
    EXPECT_EQ(a.played.size(), static_cast<std::size_t>(a.moves));
    EXPECT_GT(a.likes[0] + a.likes[1], 0.0f);
    EXPECT_GT(a.frames, a.moves);

    const sim::SimResult b = sim::PlayMatch(content(), seeded(31, 4));
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.moves, b.moves);
}

// Seed 5 plays a whole match in which a recipe fires.
TEST(SimMatch, WholeMatchEndsAtTheThresholdWithRecipesAndReplays) {
    const sim::SimResult a = sim::PlayMatch(content(), seeded(5));
    ASSERT_TRUE(a.ok) << a.error;
    ASSERT_GE(a.winner, 0);
    EXPECT_GT(a.likes[static_cast<std::size_t>(a.winner)],
              a.likes[static_cast<std::size_t>(1 - a.winner)]);
    EXPECT_GE(a.recipes, 1);
    EXPECT_EQ(recipeLines(a.played), a.recipes);
    EXPECT_LT(a.turns, 60) << "ended by the win, not the turn limit";

    const sim::SimResult replay = sim::PlayMatch(content(), seeded(5), &a.played);
    EXPECT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.hash, a.hash);
    EXPECT_EQ(replay.likes, a.likes);
    EXPECT_EQ(replay.winner, a.winner);
    EXPECT_EQ(replay.recipes, a.recipes);
}

TEST(SimMatch, OneSessionPlaysEachMatchAsAFreshOne) {
    sim::SimResult second;
    {
        // One session at a time: the scene's parts are the game's singletons.
        sim::SimSession session(content());
        const sim::SimResult first = session.Play(seeded(9, 6));
        ASSERT_TRUE(first.ok) << first.error;
        second = session.Play(seeded(12, 6));
        ASSERT_TRUE(second.ok) << second.error;
    }
    const sim::SimResult alone = sim::PlayMatch(content(), seeded(12, 6));
    EXPECT_EQ(second.hash, alone.hash);
    EXPECT_EQ(second.likes, alone.likes);
    EXPECT_EQ(second.frames, alone.frames);
}

struct BadLine {
    const char* name;
    sim::SimMove move;
    const char* says;
};

sim::SimMove swapAt(int x1, int y1, int x2, int y2, int line) {
    sim::SimMove m;
    m.first = {x1, y1};
    m.second = {x2, y2};
    m.line = line;
    return m;
}

sim::SimMove recipeAt(int slot, int line) {
    sim::SimMove m;
    m.kind = sim::SimMove::Kind::Recipe;
    m.slot = slot;
    m.line = line;
    return m;
}

TEST(SimMatch, ARecordedMoveThatDoesNotFitStopsAtItsLine) {
    const BadLine cases[] = {
        {"off the board", swapAt(50, 50, 50, 51, 3), "is not a swap on this board"},
        {"not neighbours", swapAt(0, 0, 3, 3, 4), "is not a swap on this board"},
        // No recipe is charged before the first move.
        {"uncharged recipe", recipeAt(0, 7), "cannot fire now"},
    };
    for (const BadLine& c : cases) {
        const std::vector<sim::SimMove> moves{c.move};
        const sim::SimResult r = sim::PlayMatch(content(), seeded(5), &moves);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find("line " + std::to_string(c.move.line)), std::string::npos)
            << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(r.moves, 0) << c.name;
    }
}

TEST(SimMatch, ResultLineFormat) {
    sim::SimResult r;
    r.kingdom = 2;
    r.levelIndex = 3;
    r.width = 7;
    r.height = 8;
    r.winner = 1;
    r.moves = 24;
    r.recipes = 2;
    r.likes = {610, 540};
    r.hash = 0xabcdef;
    EXPECT_EQ(sim::FormatResult(1, 7, r),
              "match 1 seed 7 level 2/3 7x8 winner B moves 24 recipes 2 likes 610 540 hash "
              "0000000000abcdef");
}

}  // namespace
