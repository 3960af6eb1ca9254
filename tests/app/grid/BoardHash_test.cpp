/*
 * The board's state hash is checked from three sides: equal states give equal values, a change to
 * one part gives another value, and a settled move reports it. The hash covers the session's
 * random state as well as the cells, so tests that compare boards set the seed first. The last
 * test plays a whole series of moves twice and compares only the final hashes.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

class BoardHashTest : public BoardFixture {
public:
    // Has an ice block and a special tile so that the hash has more than plain tiles to cover. It
    // makes new tile objects each time.
    void build() {
        setRows({"DMGV", "GVDM", "DMGV"});
        setBlock({1, 1}, BlockType::ICE);
        setSpecial({2, 2}, app::SpecialTileType::Burst);
    }
};

TEST_F(BoardHashTest, SameBoardSameSeedGiveTheSameStableValue) {
    build();
    // The second build puts equal contents in different objects, so the hash can't depend on
    // addresses. It also means that building must not draw from the session stream.
    const std::uint64_t first = board->StateHash();
    build();
    EXPECT_EQ(board->StateHash(), first);
    // Pinned: a change to the walk or the encoding shows here.
    EXPECT_EQ(first, 0x15ab2696a2ae8d7dull) << std::hex << first;
}

TEST_F(BoardHashTest, EachPartOfTheStateChangesTheHash) {
    struct Case {
        // The changes are plain function pointers, so their lambdas capture nothing and get the
        // test as a parameter.
        const char* name;
        void (*change)(BoardHashTest&);
    } cases[] = {
        {"tile kind",
         [](BoardHashTest& t) {
             t.board->TileAt({0, 0})->Type = TileType::TileCandy;
         }},
        {"special",
         [](BoardHashTest& t) {
             t.setSpecial({0, 0}, app::SpecialTileType::Vertical);
         }},
        {"seasoning",
         [](BoardHashTest& t) {
             t.board->TileAt({0, 0})->SeasoningType = app::SeasoningTileType::Gold;
         }},
        {"block",
         [](BoardHashTest& t) {
             t.setBlock({0, 0}, BlockType::JELLY);
         }},
        {"empty cell",
         [](BoardHashTest& t) {
             t.board->ClearTileAt({0, 0});
         }},
        {"seed",
         [](BoardHashTest&) { pw::Random::randomInt(0, 3, app::LevelActions::RANDOM_SESSION_ID); }},
    };
    for (const Case& c : cases) {
        // The "seed" case advances the stream, so each case starts again from the same seed.
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        build();
        const std::uint64_t before = board->StateHash();
        c.change(*this);
        EXPECT_NE(board->StateHash(), before) << c.name;
    }
}

TEST_F(BoardHashTest, ASettledMoveReportsTheHash) {
    build();
    std::vector<std::uint64_t> reported;
    board->OnSettled.add([&](std::uint64_t h) { reported.push_back(h); });
    // The swap would put the D from (0, 0) under the one at (0, 2), a run of only two. Even a move
    // without a match must report once.
    board->TrySwapTiles(pw::INPUT_TYPE::SWIPE_UP, {0, 0});
    settle();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], board->StateHash());
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// A few moves with matches, refills and (planted) cascades, played twice
// from the same seed, end on the same board and the same session state.
TEST_F(BoardHashTest, TheSameMovesFromTheSameSeedEndOnTheSameHash) {
    const std::vector<std::pair<GridIndex, pw::INPUT_TYPE>> moves{
        {{2, 0}, pw::INPUT_TYPE::SWIPE_UP},   {{0, 2}, pw::INPUT_TYPE::SWIPE_RIGHT},
        {{3, 3}, pw::INPUT_TYPE::SWIPE_DOWN}, {{1, 4}, pw::INPUT_TYPE::SWIPE_LEFT},
        {{4, 1}, pw::INPUT_TYPE::SWIPE_UP},   {{2, 2}, pw::INPUT_TYPE::SWIPE_RIGHT}};
    std::vector<std::uint64_t> finals;
    for (int run = 0; run < 2; ++run) {
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        setRows({"DMGVDM", "GVDMGV", "DMMGDM", "GVDMGV", "DMGVDM", "MMDGGV"});
        // Six moves are played, more than the three the fixture grants.
        owner->setMoveActionsAvailable(10);
        for (const auto& [at, direction] : moves) {
            board->TrySwapTiles(direction, at);
            settle();
            // A swap made while the board is still busy would test something else, so each move
            // must have ended fully.
            ASSERT_FALSE(board->HasGridActions());
        }
        finals.push_back(board->StateHash());
    }
    EXPECT_EQ(finals[0], finals[1]);
}

}  // namespace
}  // namespace board_test
