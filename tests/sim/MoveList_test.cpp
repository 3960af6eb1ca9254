// Recorded move lists: what is read, what is refused and where.
#include "sim/MoveList.h"

#include <gtest/gtest.h>

namespace {

using sim::ParseMoveList;
using sim::SimMove;

TEST(MoveList, ReadsSwapsAndRecipesWithTheirLines) {
    const auto parsed = ParseMoveList("# seed 7\nswap 3 4 3 5\n\n  recipe 1\r\nswap 0 0 1 0");
    EXPECT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.moves.size(), 3u);
    EXPECT_EQ(parsed.moves[0].kind, SimMove::Kind::Swap);
    EXPECT_EQ(parsed.moves[0].first, (app::GridIndex{3, 4}));
    EXPECT_EQ(parsed.moves[0].second, (app::GridIndex{3, 5}));
    EXPECT_EQ(parsed.moves[0].line, 2);
    EXPECT_EQ(parsed.moves[1].kind, SimMove::Kind::Recipe);
    EXPECT_EQ(parsed.moves[1].slot, 1);
    EXPECT_EQ(parsed.moves[1].line, 4);
    EXPECT_EQ(parsed.moves[2].line, 5);
}

TEST(MoveList, EveryMalformedLineIsReportedByNumber) {
    // Too few or too many numbers, a letter or a minus sign for a number, a missing slot, an
    // unknown word, trailing junk and a too large coordinate are each refused.
    const char* bad[] = {
        "swap 1 2 3", "swap 1 2 3 4 5", "swap a 2 3 4",  "swap -1 0 0 0",   "recipe",
        "recipe x",   "jump 1 2",       "swap 1 2 3 4x", "swap 1 2 3 9999",
    };
    for (const char* line : bad) {
        // The valid swap ahead puts the bad line at 2 and must survive as the only move.
        const auto parsed = ParseMoveList(std::string("swap 0 0 0 1\n") + line + "\n");
        ASSERT_EQ(parsed.errors.size(), 1u) << line;
        EXPECT_EQ(parsed.errors[0].line, 2) << line;
        EXPECT_EQ(parsed.moves.size(), 1u) << line;
    }
}

TEST(MoveList, FormattedMovesReadBackTheSame) {
    SimMove swap;
    swap.first = {2, 5};
    swap.second = {3, 5};
    SimMove recipe;
    recipe.kind = SimMove::Kind::Recipe;
    recipe.slot = 2;
    EXPECT_EQ(sim::FormatMove(swap), "swap 2 5 3 5");
    EXPECT_EQ(sim::FormatMove(recipe), "recipe 2");
    // FormatMove adds no newline of its own, so the separator is put in here.
    const auto parsed = ParseMoveList(sim::FormatMove(swap) + "\n" + sim::FormatMove(recipe));
    ASSERT_EQ(parsed.moves.size(), 2u);
    EXPECT_EQ(parsed.moves[0].second, swap.second);
    EXPECT_EQ(parsed.moves[1].slot, 2);
}

}  // namespace
