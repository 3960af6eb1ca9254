// The computer's swap choice on fixed boards: the look-ahead price, the
// ranking, the pick by skill and the board that offers no swap.
#include "app/match/AIMoveChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "../grid/BoardFixture.h"
#include "app/grid/level/LevelActions.h"

namespace {

using app::AIMoveChoice;
using app::GridIndex;
using board_test::BoardFixture;

// Draws handed out in order; counts how many were asked for.
struct Draws {
    std::deque<float> values;
    // Raised on each call, even once the list is empty, so a draw too many shows in the count.
    int asked = 0;
    // The returned function holds a pointer to this object, so the Draws must outlive it.
    AIMoveChoice::Draw fn() {
        return [this] {
            ++asked;
            // When the list has run out, 0.999 turns down a rank for any skill below it, since a
            // rank is taken when the draw is at most the skill.
            if (values.empty()) return 0.999f;
            const float v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// A swap has no direction, so the two cells may come in either order.
bool sameMove(const AIMoveChoice::Move& m, GridIndex a, GridIndex b) {
    return (m[0] == a && m[1] == b) || (m[0] == b && m[1] == a);
}

class AIMoveChoiceTest : public BoardFixture {
public:
    void use(const std::vector<std::string>& rows) {
        setRows(rows);
        // Width is read from the first row and height from the number of rows, so rows must be
        // non-empty and equally long, and the level agrees with the board.
        level.LevelCreatorSetAllData(1, 1, 500, 1, {}, static_cast<int>(rows[0].size()),
                                     static_cast<int>(rows.size()), {}, {}, 0, 0, 0, 0, {}, {});
    }
    AIMoveChoice choice() { return AIMoveChoice(*board, level, tiles); }

    app::Grid::LevelData level;
    app::Grid::TileTable tiles = app::Grid::TileTable::Default();
};

// Bottom row: lifting the dairy at (2,1) down makes a line of five.
const std::vector<std::string> kFiveInARow = {
    "GVCGV",
    "VGMVG",
    "MVDCM",
    "DDMDD",
};

TEST_F(AIMoveChoiceTest, SkillOneAlwaysTakesTheBestPricedMove) {
    use(kFiveInARow);
    const auto ranked = choice().RankMoves();
    ASSERT_GE(ranked.size(), 2u);
    // Rows are listed top first, so y 0 is "DDMDD" and (2,1) is the D of "MVDCM". Swapping it with
    // the M below gives DDDDD.
    EXPECT_TRUE(sameMove(ranked[0].move, {2, 0}, {2, 1}));
    // The strict gap makes the best move unique, so the repeated choices below have one right
    // answer.
    EXPECT_GT(ranked[0].score, ranked[1].score);
    for (std::size_t i = 1; i < ranked.size(); ++i)
        EXPECT_GE(ranked[i - 1].score, ranked[i].score);
    // These runs use the real random source: at skill 1 any draw is low enough to take rank 0.
    for (int run = 0; run < 20; ++run) {
        const auto move = choice().ChooseSwap(1.0f);
        ASSERT_TRUE(move);
        EXPECT_TRUE(sameMove(*move, {2, 0}, {2, 1}));
    }
}

TEST_F(AIMoveChoiceTest, EqualPricesKeepTheFoundOrder) {
    use({
        "GVCGV",
        "DMDMG",
        "MDMDC",
    });
    const auto found =
        app::Grid::LevelActions::GetAllPossibleMatches(level, board->VirtualCells(), tiles);
    const auto ranked = choice().RankMoves();
    // Equal sizes show that pricing neither drops nor adds a swap.
    ASSERT_EQ(ranked.size(), found.size());
    ASSERT_GE(ranked.size(), 2u);
    std::vector<AIMoveChoice::Move> order;
    for (const auto& r : ranked) {
        EXPECT_EQ(r.score, ranked.front().score);
        order.push_back(r.move);
    }
    // With all prices equal, only a sort that keeps ties in place gives back the found order.
    EXPECT_EQ(order, found);
}

TEST_F(AIMoveChoiceTest, TheLookAheadLeavesTheBoardAndTheLevelSessionAlone) {
    use(kFiveInARow);
    setSpecial({0, 0}, app::SpecialTileType::Horizontal);
    // The snapshot is taken after the special is planted, so what is compared below is the effect
    // of the pricing alone.
    const std::uint64_t before = board->StateHash();
    const std::int32_t seed = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    const auto live = board->TileAt({0, 0});

    const float withSpecial = choice().GetScoreForMove({GridIndex{2, 0}, GridIndex{2, 1}});
    EXPECT_EQ(board->StateHash(), before);
    EXPECT_EQ(pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID), seed);
    EXPECT_FALSE(board->HasGridActions());
    // Pointer equality: the live cell must still hold the very same tile object, not an equal
    // copy.
    EXPECT_EQ(board->TileAt({0, 0}), live);
    EXPECT_EQ(live->Index, (GridIndex{0, 0}));
    EXPECT_TRUE(view.made.empty());

    // The special on the live board is priced 1000 over a plain tile.
    use(kFiveInARow);
    // The same swap on the same rows, now with a plain tile at (0,0), which is part of the line of
    // five; the special is thus the only difference between the two prices.
    const float plain = choice().GetScoreForMove({GridIndex{2, 0}, GridIndex{2, 1}});
    EXPECT_GE(withSpecial - plain, 1000.0f);
}

// Ranks are offered from the best down, one draw each, and the last is taken without a draw: five
// moves at skill 0 ask four times. With three moves at skill 0.5, 0.7 passes rank 0 and 0.5 takes
// rank 1.
TEST(AIMoveChoicePick, RankFollowsTheSkillDraws) {
    struct Case {
        std::size_t count;
        float skill;
        std::deque<float> draws;
        std::size_t rank;
        int asked;
    };
    const Case cases[] = {
        {5, 1.0f, {0.999f}, 0, 1},                  // skill 1: the best
        {5, 0.0f, {0.3f, 0.3f, 0.3f, 0.3f}, 4, 4},  // skill 0: the last
        {5, 0.0f, {0.3f, 0.0f}, 1, 2},              // a draw of exactly 0 takes it
        {3, 0.5f, {0.7f, 0.5f}, 1, 2},              // r <= skill takes
        {1, 0.0f, {}, 0, 0},                        // one move: no draw
        {0, 0.5f, {}, 0, 0},
    };
    for (const Case& c : cases) {
        Draws d{c.draws};
        EXPECT_EQ(AIMoveChoice::PickRank(c.count, c.skill, d.fn()), c.rank)
            << c.count << " " << c.skill;
        EXPECT_EQ(d.asked, c.asked);
    }
}

TEST_F(AIMoveChoiceTest, WithoutAMatchAnyValidSwapIsMade) {
    use({
        "DMG",
        "MGD",
        "GDM",
    });
    ASSERT_TRUE(choice().RankMoves().empty());
    Draws d{{0.5f, 0.5f, 0.1f, 0.2f, 0.3f, 0.4f}};  // cell (1,1); up, down, left, right
    const auto move = choice().AnyValidSwap(d.fn());
    ASSERT_TRUE(move);
    EXPECT_EQ((*move)[0], (GridIndex{1, 1}));
    // The first two draws give the middle cell and the other four order the swipes. Rising from
    // 0.1 to 0.4 they leave right as the last, which leads to (2,1).
    EXPECT_EQ((*move)[1], (GridIndex{2, 1})) << "the last valid swipe in the drawn order";

    EXPECT_TRUE(choice().AIExecuteValidSwap(0.5f));
    EXPECT_TRUE(board->HasGridActions());
}

// No cell can move: the choice gives up instead of searching forever.
TEST_F(AIMoveChoiceTest, ABoardWithNoValidSwapIsPassed) {
    use({
        "DM",
        "MD",
    });
    // Ice on all four cells leaves none that can move.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            setBlock({x, y}, app::BlockType::ICE);
    Draws d;
    EXPECT_FALSE(choice().AnyValidSwap(d.fn()));
    // No draw is asked for, so the lack of a movable cell is noticed before a cell is picked.
    EXPECT_EQ(d.asked, 0);
    eng::LogCapture log;
    EXPECT_FALSE(choice().AIExecuteValidSwap(1.0f));
    EXPECT_TRUE(log.containsPart("no valid swap"));
    EXPECT_FALSE(board->HasGridActions());
    // Giving up costs the owner no move here; passing it is left to the caller.
    EXPECT_EQ(owner->MoveActionsAvailable(), 3);
}

}  // namespace
